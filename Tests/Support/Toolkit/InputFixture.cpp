#include "Tests/Support/Toolkit/InputFixture.h"

#include <algorithm>

namespace Orn::Testing {
namespace {

std::string Narrow(const String& text) {
    return text.ToNarrow().GetText();
}

} // namespace

// Inlined, it makes the optimiser take the two operators for a mismatched pair.
[[gnu::noinline]] void* LProbe::operator new(size_t size) {
    return ::operator new(size);
}

void LProbe::operator delete(void* memory, size_t size) {
    constexpr uint8_t kSpoiled = 0xDD;
    std::fill_n(static_cast<volatile uint8_t*>(memory), size, kSpoiled);
    ::operator delete(memory);
}

void LProbe::DragAs(DragMode mode, DragOptions options) {
    mChosenMode = mode;
    mChosenOptions = options;
}

void LProbe::NoteWhenSent(NotificationId id) {
    mHandler.AddHandler(&LProbe::OnSent, id);
}

void LProbe::Note(const std::string& call) const {
    if (mCalls)
        mCalls->push_back(Narrow(GetName()) + ' ' + call);
}

Result LProbe::NoteWheel(const char* wheel) const {
    Note(wheel);
    return usesWheel ? kEventConsumed : kEventPassedOn;
}

Result LProbe::OnSent(const RCPtr<LNotification>& notification) {
    Note(Narrow(notification->GetId().GetName()));
    return kHandled;
}

void LProbe::OnConditionsChanged(const LConditionsParam& change) {
    if (change.GetGained().Has(Condition::LeftPressed))
        SetDragMode(mChosenMode, mChosenOptions);
}

RectD LProbe::GetScrollLimits(const RCPtr<LControl>& dragged) const {
    return scrollLimits.value_or(LControl::GetScrollLimits(dragged));
}

void LProbe::OnDragOver(const RCPtr<LControl>&, PointI point) {
    Note("over " + std::to_string(point.x) + ',' + std::to_string(point.y));
}

Result LProbe::OnDrop(const RCPtr<LControl>& dragged) {
    Note("drop " + Narrow(dragged->GetName()));
    return kOk;
}

InputFixture::InputFixture() {
    RegisterClass<LProbe>(L"Test.Probe");
    mRoot = RCPtr<LProbe>(Show({.name = "root", .attributes = At(0, 0, 400, 300), .className = "Test.Probe"}));
}

RCPtr<LProbe> InputFixture::Add(const RCPtr<LControl>& parent, const String& name, const RectD& rect,
                                const Texts& createParams) {
    const RCPtr<LLayoutDescriptor> layout = LLayoutDescriptor::Create();
    for (const Axis axis : kAxes)
        layout->SetPlacement(axis, {.absolute = Along(rect.Origin(), axis)}, {.absolute = Along(rect.Size(), axis)});

    const auto descriptor = LControlFactory::CloneControlDescriptor(mRoot->GetDescriptor(), layout, name);
    descriptor->createParams = MakeRC<LStringTable>();
    for (const auto& [id, text] : createParams)
        descriptor->createParams->SetString(id.c_str(), text.c_str());

    RCPtr<LProbe> probe(GetFactory().CreateControl(descriptor, parent));
    probe->mCalls = &mCalls;
    return probe;
}

bool InputFixture::WantsIdle(const RCPtr<LControl>& control) const {
    Delivery delivery = Delivery::Every;
    return Succeeded(GetRootWindow()->GetClientFlags(control, kNidIdle, delivery));
}

} // namespace Orn::Testing
