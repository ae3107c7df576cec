#include "ornframework/ObjectBase/Exception.h"

#include <cstdio>

namespace Orn {

const char* ExceptionBase::What() const noexcept {
    return dynamic_cast<const std::exception&>(*this).what();
}

std::string FormatExceptionText(std::string_view kind, std::string_view message, const Origin& origin) {
    std::string text;
    for (const std::string_view field : {kind, message, origin.function, origin.file}) {
        if (!field.empty())
            text.append(field).append(" : ");
    }
    return text.append("Line ").append(std::to_string(origin.line));
}

std::string FormatResult(Result result) {
    char text[sizeof "OrnRESULT = FFFFFFFF"];
    std::snprintf(text, sizeof text, "OrnRESULT = %X", static_cast<uint32_t>(result));
    return text;
}

void ThrowIfFailed(Result result, const Origin& origin) {
    if (Failed(result))
        Throw<FailedResultException>(origin, FormatResult(result));
}

} // namespace Orn
