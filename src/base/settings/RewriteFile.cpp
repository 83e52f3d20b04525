#include "base/settings/RewriteFile.h"

#include "base/File.h"

namespace dxs
{

void RewriteFile(const StringBase& path, FileMode mode, std::string_view contents)
{
    File file(path);
    file.Open(mode);

    // Setting the length first claims the room before any old byte is lost.
    if (contents.size() > file.GetSize())
    {
        file.Seek(contents.size());
        file.Truncate();
        file.Rewind();
    }
    file.Write(contents.data(), contents.size());
    file.Truncate();
    file.Close();
}

} // namespace dxs
