// The platform's exception classes and their fixed message texts.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace tarvo {

// Base of every error in the system: an exception that carries a message text.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}

    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// "Invalid Character" and other input/output failures.
class EInOutError : public Exception {
public:
    using Exception::Exception;
    static EInOutError InvalidCharacter() { return EInOutError("Invalid Character"); }
};

// Conversion failures: assignment between unrelated classes, text that is no integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    static EConvertError CannotAssign(const std::string& sourceClass,
                                      const std::string& targetClass) {
        return EConvertError("Cannot assign a " + sourceClass + " to a " + targetClass);
    }
    static EConvertError InvalidInteger(const std::string& text) {
        return EConvertError("'" + text + "' is not a valid integer value");
    }
};

// "List index out of bounds (%d)".
class EListError : public Exception {
public:
    explicit EListError(long long index)
        : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
};

// "Invalid class typecast".
class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

// "Cannot open file %s".
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}
};

// "Cannot create file %s".
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& fileName)
        : Exception("Cannot create file " + fileName) {}
};

// A stream that could not deliver or take the bytes asked for.
class EReadError : public Exception {
public:
    EReadError() : Exception("Stream read error") {}
    // A mapped file that another program cut shorter while it was read.
    static EReadError CutShorter(const std::string& fileName) {
        return EReadError("File " + fileName + " was cut shorter while it was read");
    }

protected:
    using Exception::Exception;
};

// An input that would make a message larger than the limit its reader was given, read no
// further than that: a pipe or a device that never ends (/dev/zero) is not held until memory
// runs out.
class EInputTooLarge : public EReadError {
public:
    EInputTooLarge(const std::string& Name, int64_t ALimit);
    const std::string& Name() const { return FName; }
    int64_t Limit() const { return FLimit; }

private:
    std::string FName;
    int64_t FLimit;
};

class EWriteError : public Exception {
public:
    EWriteError() : Exception("Stream write error") {}
    using Exception::Exception;
};

// "Not enough timers" and other exhausted system resources.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

// "Unable to write to %s": a settings file that could not be written.
class EIniFileException : public Exception {
public:
    static EIniFileException UnableToWrite(const std::string& fileName) {
        return EIniFileException("Unable to write to " + fileName);
    }
    using Exception::Exception;
};

} // namespace tarvo
