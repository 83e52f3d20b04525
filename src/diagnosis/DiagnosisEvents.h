#pragma once

#include "panel/ThisSubSystem.h"

#include <span>

/// The text of the page's view from the lines of a short report: its events, up to what the view can hold.
CString FormatEventView(std::span<const CString> lines);

/// Writes the diagnosis file: how the boxes are reached, the ports, and every recorded event. Raises dxs::Exception.
void SaveDiagnosisFile(CThisSubSystem& subSystem, const CString& path);

/// Writes the lines of a full report into a diagnosis file, in a time that grows with their length alone. Each line is
/// a line of the file, with a blank for each TAB, CR and LF, and between quotes where the system's reader would
/// otherwise take it for a section's header or leave it out, or where it begins with a quote itself. Raises
/// dxs::FileException.
void WriteDiagnosisFile(std::span<const CString> lines, const CString& path);
