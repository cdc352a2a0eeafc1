#pragma once

#include <stdexcept>
#include <string>

// The root of every failure the system raises. The message is what a player sees in the
// message box: UTF-8 for the system's own texts; data text inside it stays as it came.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Opening a file failed ("ファイル %s は開けません").
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// Reading or writing a stream failed.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// The silent abort: unwinds to the top without any message (the window was closed).
class EAbort : public Exception {
public:
    EAbort() : Exception("") {}
};

// A system resource (a timer, a thread) could not be obtained.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};
