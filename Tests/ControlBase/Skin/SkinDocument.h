#pragma once

#include <string>

namespace Orn::Testing {

inline std::string Document(const std::string& content) {
    return "<Root>" + content + "</Root>";
}

/// A colorizer and a part of 10 by 10, both of that name.
inline std::string ColorPartXml(const std::string& name, const std::string& color) {
    return "<Colorizer Name='" + name + "' ColorType='SolidFill' Color='" + color + "'/><Part Name='" + name +
           "' Width='10' Height='10' ResizeType='Stretch' ColorizerName='" + name + "'/>";
}

/// Text that keeps 2 pixels from the left and right edges.
inline std::string TextPropertiesXml(const std::string& foregroundPart, const std::string& alignment = "0") {
    return "<TextProperties TextLeftRel='0' TextLeftAbs='2' TextRightRel='1' TextRightAbs='-2' TextTopRel='0' "
           "TextTopAbs='0' TextBottomRel='1' TextBottomAbs='0' TextHAlign='" +
           alignment + "' TextVAlign='" + alignment + "' TextForegroundPart='" + foregroundPart + "'/>";
}

/// A skin set whose top-level control "main" has one look, of that content.
inline std::string SingleLookXml(const std::string& content) {
    return "<Looks><Look Name='Look'>" + content +
           "</Look></Looks><LookList Name='List' NumLooks='1'><Look Name='Look' Index='0'/></LookList>"
           "<Skin Name='Set'><SubControl Class='C' Name='main'><Skin Name='S' LookList='List'/></SubControl></Skin>";
}

} // namespace Orn::Testing
