#pragma once

#include "core/UserError.h"

// A file of the program's own (its settings, the remembered sign-in values) that
// cannot be read or written; the message, in Korean, names the file and why.
class FileError : public UserError
{
public:
    using UserError::UserError;
};
