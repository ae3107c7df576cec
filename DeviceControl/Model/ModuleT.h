#pragma once

#include "DeviceControl/Model/ParamIds.h"
#include "DeviceControl/Model/ParameterizedModule.h"

#include <initializer_list>
#include <string_view>

/// What a parameter holds until the device has reported it.
enum class ParamDefault { EmptyList, Empty, EmptyText, Zero, MinusOne };

/// All that tells one class of the model from another, beside its interface.
struct ModuleClass {
    /// Identify the "Logic Error" that each operation raises: the numbers that the texts give, not places in any
    /// file here.
    struct Lines {
        int setFirstParamID;
        int getParamValueLocal;
        int getParamValueDefault;
    };

    /// Raises unless the module stands at one of `places`.
    void CheckPlace(LParameterizedModule& module) const;

    Orn::Result Write(LParameterizedModule& module, const Orn::ParamDescriptor& descriptor, const Orn::Variant& value,
                      bool fromDevice) const;

    /// Both raise for an id that the module does not own.
    Orn::Variant Read(LParameterizedModule& module, const Orn::ParamDescriptor& descriptor) const;
    Orn::Variant GetDefault(const LParameterizedModule& module, int32_t id) const;

    /// Without the leading L.
    std::string_view name;
    /// The rows at which a module of the class may begin.
    std::initializer_list<ParamRow::Row> places;
    Lines lines;
    /// Of its own parameters, in order. Those that are not listed are empty lists.
    std::initializer_list<ParamDefault> defaults = {};
};

/// Makes `Self` the model's implementation of `Interface`, as `Self::kClass` describes it, with these classes as its
/// children.
template <class Self, class Interface, class... Children> class ModuleT : public Interface {
    static_assert(Interface::template kChildrenAre<Children...>);

public:
    /// With all below it. It has no ids until `SetFirstParamID`.
    static Orn::RCPtr<Self> Create() {
        Orn::RCPtr<Self> module = Orn::MakeRC<Self>();
        module->Initialize();
        return module;
    }

    ~ModuleT() override { LetGoOfChildren(); }

    /// Creates the children, in place of any earlier ones.
    void Initialize() {
        LetGoOfChildren();
        mChildren = {Children::Create()...};
    }

    /// Raises a "Logic Error", after the children have been placed, where the class does not belong.
    void SetFirstParamID(LParameterizedModule* parent, uint32_t firstParamID, uint32_t tag) override {
        Interface::SetFirstParamID(parent, firstParamID, tag);
        this->PlaceChildren();
        Self::kClass.CheckPlace(*this);
    }

    using Interface::FindModule;
    Orn::RCPtr<LParameterizedModule> FindModule(int32_t id) override { return this->FindOwner(id); }

    void PropagateDownFirst() override { this->PropagateToChildren(&LParameterizedModule::PropagateDownFirst); }
    void PropagateDownSecond() override { this->PropagateToChildren(&LParameterizedModule::PropagateDownSecond); }

    /// kUnplaceable for an id that the module does not own. A module-local one goes to the device, unless it came from
    /// there, and gives kNothingToDo.
    Orn::Result SetParamValueLocal(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value,
                                   bool fromDevice) override {
        return Self::kClass.Write(*this, descriptor, value, fromDevice);
    }

    /// Both raise a "Logic Error" for an id that the module does not own.
    Orn::Variant GetParamValueLocal(const Orn::ParamDescriptor& descriptor) override {
        return Self::kClass.Read(*this, descriptor);
    }
    Orn::Variant GetParamValueDefault(int32_t id) const override { return Self::kClass.GetDefault(*this, id); }

private:
    Orn::RCPtr<LParameterizedModule> GetChild(size_t index) override { return mChildren.at(index); }

    // Someone else may still hold a child.
    void LetGoOfChildren() {
        for (const Orn::RCPtr<LParameterizedModule>& child : mChildren) {
            if (child)
                child->ClearParent();
        }
    }

    std::array<Orn::RCPtr<LParameterizedModule>, sizeof...(Children)> mChildren;
};
