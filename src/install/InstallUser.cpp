#include "install/InstallUser.h"

#include "base/StringBase.h"
#include "framework/ModalLoop.h"
#include "framework/WinApp.h"

InstallUser InstallUser::Interactive()
{
    return InstallUser([](const CString& text, UINT style) { return AfxMessageBox(text, style); });
}

int InstallUser::ReportInstallError(const CInstallException& error) const
{
    const auto question = error.GetQuestion();
    if (!question)
        return 0;

    const int answer = m_ask ? m_ask(error.GetText(), question->style) : question->quietAnswer;
    PumpMessages();
    return answer;
}

StepOutcome InstallUser::Run(const std::function<void()>& step) const
{
    for (;;)
    {
        try
        {
            step();
            return {};
        }
        catch (const CInstallException& error)
        {
            const int answer = ReportInstallError(error);
            if (answer == IDABORT)
                throw;
            if (answer != IDRETRY)
                return {error.GetError(), answer};
        }
    }
}

void InstallUser::Tell(const CString& text, UINT style) const
{
    if (m_ask)
        m_ask(text, style);
}

void InstallUser::TellAborted(const CUfxException& error) const
{
    Tell(dxs::StringOld::FromId(IDS_INSTALL_ABORTED, error.GetCode()), MB_ICONSTOP);
}

void PumpMessages()
{
    constexpr DWORD kPauseMs = 50;
    ::Sleep(kPauseMs);
    DispatchPendingMessages();
}
