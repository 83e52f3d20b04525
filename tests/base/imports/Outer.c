// A library with an import of its own, which the system resolves when it loads this one.

__declspec(dllimport) const char* InnerName(void);

__declspec(dllexport) const char* OuterName(void)
{
    return InnerName();
}
