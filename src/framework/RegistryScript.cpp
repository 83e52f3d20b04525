#include "framework/RegistryScript.h"

#include <charconv>

namespace registry_script
{
namespace
{

constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr char kQuote = '\'';
constexpr char kReplacementMark = '%';
constexpr int kDeepestNesting = 32;

struct SyntaxError
{
};

void Require(bool condition)
{
    if (!condition)
        throw SyntaxError();
}

DWORD ToNumber(std::string_view text)
{
    DWORD number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    Require(error == std::errc() && end == text.data() + text.size());
    return number;
}

class Parser
{
public:
    Parser(std::string_view script, const Replacements& replacements)
        : m_rest(Trim(script, kWhiteSpace)), m_replacements(replacements)
    {
    }

    std::vector<Root> ReadScript()
    {
        std::vector<Root> roots;
        while (!m_rest.empty())
        {
            const HKEY handle = ReadRootName();
            Key contents;
            Require(Accept("{"));
            ReadContents(contents, 0);
            Require(contents.values.empty());
            roots.push_back({handle, std::move(contents.subkeys)});
        }
        return roots;
    }

private:
    HKEY ReadRootName()
    {
        if (Accept("HKLM"))
            return HKEY_LOCAL_MACHINE;
        if (Accept("HKCU"))
            return HKEY_CURRENT_USER;
        Require(Accept("HKCR"));
        return HKEY_CLASSES_ROOT;
    }

    void ReadContents(Key& key, int depth)
    {
        Require(depth < kDeepestNesting);
        while (!Accept("}"))
        {
            if (Accept("val"))
            {
                CString name = ReadWord();
                Require(Accept("="));
                key.values.push_back(ReadValue(std::move(name)));
            }
            else
            {
                key.subkeys.push_back(ReadKey(depth));
            }
        }
    }

    Key ReadKey(int depth)
    {
        Key key;
        key.removable = !Accept("NoRemove");
        key.name = ReadWord();
        // Either would make the name that of another key, which unregistering would then delete.
        Require(!key.name.empty() && key.name.find('\\') == CString::npos);

        if (Accept("="))
            key.values.push_back(ReadValue({}));
        if (Accept("{"))
            ReadContents(key, depth + 1);
        return key;
    }

    Value ReadValue(CString name)
    {
        if (Accept("d"))
            return {std::move(name), ToNumber(ReadWord())};
        Require(Accept("s"));
        return {std::move(name), ReadWord()};
    }

    CString ReadWord() { return Replace(m_rest.starts_with(kQuote) ? TakeQuoted() : CString(TakeBare())); }

    // A word in quotes is never a keyword.
    bool Accept(std::string_view keyword)
    {
        if (!EqualsNoCase(PeekBare(), keyword))
            return false;
        TakeBare();
        return true;
    }

    std::string_view PeekBare() const { return m_rest.substr(0, m_rest.find_first_of(kWhiteSpace)); }

    std::string_view TakeBare()
    {
        const std::string_view word = PeekBare();
        Require(!word.empty());
        m_rest = Trim(m_rest.substr(word.size()), kWhiteSpace);
        return word;
    }

    CString TakeQuoted()
    {
        CString word;
        for (;;)
        {
            const std::size_t closing = m_rest.find(kQuote, 1);
            Require(closing != std::string_view::npos);
            word += m_rest.substr(1, closing - 1);
            m_rest.remove_prefix(closing + 1);
            if (!m_rest.starts_with(kQuote))
                break;
            word += kQuote;
        }
        m_rest = Trim(m_rest, kWhiteSpace);
        return word;
    }

    // The pieces between the marks are text and names in turn.
    CString Replace(std::string_view word) const
    {
        CString text;
        bool isName = false;
        for (const std::string_view piece : Split(word, kReplacementMark))
        {
            text += isName ? LookUp(piece) : CString(piece);
            isName = !isName;
        }
        Require(isName || word.empty());
        return text;
    }

    CString LookUp(std::string_view name) const
    {
        if (name.empty())
            return {kReplacementMark};
        const auto found = m_replacements.find(ToUpper(name));
        Require(found != m_replacements.end());
        return found->second;
    }

    std::string_view m_rest;
    const Replacements& m_replacements;
};

} // namespace

std::optional<std::vector<Root>> Parse(std::string_view script, const Replacements& replacements)
{
    try
    {
        return Parser(script, replacements).ReadScript();
    }
    catch (const SyntaxError&)
    {
        return std::nullopt;
    }
}

} // namespace registry_script
