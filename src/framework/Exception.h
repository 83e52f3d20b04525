#pragma once

/// Base of the errors that a message handler may let go: the window layer hands them to
/// CWinApp::ProcessWndProcException and the window carries on.
///
/// Deliberately not a std::exception, which ends the running dialog or sheet instead (see ExceptionTrap).
class CException
{
public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    virtual ~CException() = default;
};

/// Memory or a like resource has run out. A std::bad_alloc that leaves a message handler is reported as this.
class CMemoryException : public CException
{
};

/// A template, menu or picture is missing, or a window could not be made from it.
class CResourceException : public CException
{
};

/// A caller has passed an argument that the function cannot work with.
class CInvalidArgException : public CException
{
};

/// Abandons an operation whose failure the user has already been told about.
class CUserException : public CException
{
};
