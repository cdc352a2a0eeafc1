#pragma once

#include <stdexcept>
#include <string>

// Every failure of the setup tool is an exception carrying the text that is shown to the player.
class ETunecaskError : public std::runtime_error {
public:
    explicit ETunecaskError(const std::string& message) : std::runtime_error(message) {}
};

// The output file could not be created (the flow catches this one and ends the program).
class EFCreateError : public ETunecaskError {
public:
    using ETunecaskError::ETunecaskError;
};

// The input could not be opened or read.
class EFOpenError : public ETunecaskError {
public:
    using ETunecaskError::ETunecaskError;
};

// Data the MP3 component cannot decode, or a failure while writing its output.
class EMP3Error : public ETunecaskError {
public:
    using ETunecaskError::ETunecaskError;
};

// A name from the settings file that would reach outside the tool folder.
class EUnsafeName : public ETunecaskError {
public:
    using ETunecaskError::ETunecaskError;
};
