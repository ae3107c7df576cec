#include "ornframework/ControlBase/Skin/LayoutAttributes.h"

#include <string>

namespace Orn {
namespace {

// An absent attribute leaves the field at its default.
template <class Field, class Value> void Take(Field& field, const std::optional<Value>& value) {
    if (value)
        field = *value;
}

template <class Reference> std::optional<Reference> ReferenceKeyword(std::string_view text) {
    if constexpr (requires { Reference::Parent; }) {
        if (text == "Parent" || text == "Screen")
            return Reference::Parent;
        if (text == "Client" || text == "Active Window")
            return Reference::Client;
    }
    if constexpr (requires { Reference::Self; }) {
        if (text == "Self")
            return Reference::Self;
    }
    return std::nullopt;
}

// Positions, sizes and limits are written alike. What is no keyword of the placement's kind names a control.
template <class Placement> void ReadPlacement(Placement& placement, const XmlAttributes& attributes) {
    using Reference = decltype(placement.reference);
    if (const char* const target = attributes.Find("ToControl")) {
        placement.reference = ReferenceKeyword<Reference>(target).value_or(Reference::Named);
        if (placement.reference == Reference::Named)
            placement.referenceName = target;
    }
    Take(placement.relative, attributes.GetReal("Rel"));
    Take(placement.absolute, attributes.GetWhole("Abs"));
}

void ReadAxis(AxisLayout& axis, const std::string& letter, const XmlAttributes& attributes) {
    Take(axis.position.anchor, attributes.WithPrefix(letter).GetReal("PlacementAnchor"));
    Take(axis.position.isDocked, attributes.WithPrefix(letter).GetFlag("IsDocked"));
    ReadPlacement(axis.position, attributes.WithPrefix(letter + "Position"));
    ReadPlacement(axis.size, attributes.WithPrefix(letter + "Size"));
    ReadPlacement(axis.minimum, attributes.WithPrefix(letter + "MinSize"));
    ReadPlacement(axis.maximum, attributes.WithPrefix(letter + "MaxSize"));
}

} // namespace

RCPtr<LLayoutDescriptor> ReadLayout(const XmlAttributes& attributes, bool isTopLevel) {
    RCPtr<LLayoutDescriptor> layout = LLayoutDescriptor::Create();
    Take(layout->clipToParent, attributes.GetFlag("ClipToParent"));
    Take(layout->zOrder, attributes.GetWhole("Z_Order"));
    Take(layout->layoutOrder, attributes.GetInteger("LayoutOrder"));
    if (!isTopLevel) {
        Take(layout->tabStop, attributes.GetWhole("TabStop"));
        Take(layout->isVisible, attributes.GetFlag("IsVisible"));
    }
    ReadAxis(layout->x, "X", attributes);
    ReadAxis(layout->y, "Y", attributes);

    using enum TextOverflow;
    Take(layout->x.textOverflow,
         attributes.GetKeyword<TextOverflow>("TextOverflowXType", {{"Expand", Expand}, {"Wrap", Wrap}}));
    Take(layout->y.textOverflow, attributes.GetKeyword<TextOverflow>("TextOverflowYType", {{"Expand", Expand}}));
    Take(layout->textDecoration, attributes.GetText("TextDecoration"));
    return layout;
}

} // namespace Orn
