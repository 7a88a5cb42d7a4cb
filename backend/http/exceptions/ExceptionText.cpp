#include "backend/http/exceptions/ExceptionText.h"

#include "backend/http/exceptions/HTTPException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Tessal::Common::HTTP::Internal {

namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    size_t last = text.rfind("::");
    return last == std::string::npos ? text : text.substr(last + 2);
}

} // namespace

std::string ExceptionClassName(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return Demangled(typeid(e));
    } catch (...) {
        return "Exception";
    }
}

std::string ExceptionMessage(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string ExceptionToString(const std::exception_ptr& exception) {
    if (!exception) return {};
    std::string text = ExceptionClassName(exception) + ": " + ExceptionMessage(exception);
    try {
        std::rethrow_exception(exception);
    } catch (const HTTPException& e) {
        if (e.innerException()) text += " ---> " + ExceptionToString(e.innerException());
    } catch (...) {
    }
    return text;
}

} // namespace Tessal::Common::HTTP::Internal
