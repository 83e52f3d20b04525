// The import of Outer.c. Two builds of it differ only in the name that they give.

__declspec(dllexport) const char* InnerName(void)
{
    return INNER_NAME;
}
