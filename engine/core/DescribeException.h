#pragma once
#include <exception>
#include <string>

namespace engine {

// The message of an exception for a log line: what() of a std::exception, "unknown exception"
// for anything else thrown. Without an argument it describes the exception being handled (call
// it inside a catch block).
std::string DescribeException(std::exception_ptr error = std::current_exception());

}  // namespace engine
