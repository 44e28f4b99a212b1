// The model that tests and the gallery fill: the controllers of the process.
#include "host/detail/model.h"

#include <algorithm>

#include "model_access.h"
#include "win32/detail/platform_state.h"

namespace host::detail {
namespace {

class GenericComponent final : public JmComponent {
public:
    explicit GenericComponent(const CString& name) : JmComponent(name) {}
};

class PlainObject final : public JmObject {};

// A function-local static is built on first use, so a call during another file's static
// initialization still finds a live list.
std::vector<JmController*>& Controllers() {
    static std::vector<JmController*> controllers;
    return controllers;
}

void ResetControllers() {
    std::vector<JmController*> held;
    // The list is emptied before the first Release, so code that runs as a controller goes away
    // sees no half-released entries in it.
    held.swap(Controllers());
    for (JmController* c : held) {
        c->Release();
    }
}

win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Host, &ResetControllers);

// Puts the object in the controller's list and points it back at the controller. The back pointer
// is raw and takes no reference, so an object does not keep its controller alive.
template <typename T>
T* Adopt(JmController* controller, T* object) {
    ModelAccess::Owner(*object) = controller;
    ModelAccess::Objects(*controller).push_back(object);
    return object;
}

}  // namespace

JmController* AddController(const CString& name) {
    JmController* c = ModelAccess::NewController(name);
    Controllers().push_back(c);
    return c;
}

JmDataType* AddDataType(JmController* controller, const CString& name, bool supported) {
    if (!controller) {
        return nullptr;
    }
    JmDataType* t = Adopt(controller, ModelAccess::NewDataType(name, supported));
    // A data type sits in two lists, this one and Objects through Adopt; RemoveObject has to clear
    // both.
    ModelAccess::DataTypes(*controller).push_back(t);
    return t;
}

JmComponent* AddComponent(JmController* controller, const CString& name) {
    return controller ? Adopt(controller, new GenericComponent(name)) : nullptr;
}

JmObject* AddPlainObject(JmController* controller) {
    return controller ? Adopt(controller, new PlainObject) : nullptr;
}

void RemoveObject(JmObject* object) {
    if (!object) {
        return;
    }
    JmController* owner = ModelAccess::Owner(*object);
    // An object with no owner, or one recorded as its own owner, is left untouched.
    if (!owner || owner == object) {
        return;
    }
    auto& types = ModelAccess::DataTypes(*owner);
    types.erase(std::remove(types.begin(), types.end(), object), types.end());
    auto& objects = ModelAccess::Objects(*owner);
    auto it = std::find(objects.begin(), objects.end(), object);
    // Without a list entry there is no reference of the list to give back, so Release must not
    // run.
    if (it == objects.end()) {
        return;
    }
    objects.erase(it);
    // The texts stay on the component; only the owner's counts drop, by one per text, so two texts
    // in one language take 2 off it.
    if (auto* component = dynamic_cast<JmComponent*>(object)) {
        for (const JmLocalizedText& t : ModelAccess::Texts(*component)) {
            ModelAccess::CountText(ModelAccess::Table(*owner), t.locale, -1);
        }
    }
    // Cleared before Release, which may destroy the object. If someone else still holds it,
    // GetController now gives null and E_FAIL.
    ModelAccess::Owner(*object) = nullptr;
    object->Release();
}

// A text is found by qualifier and locale together, and an empty text means removal. Setting "A",
// then "B", then an empty text for one pair counts +1, 0 and -1, so the owner's count ends where
// it began. A component without an owner keeps its texts but nothing is counted.
void SetLocalizedText(JmComponent* component, const CString& qualifier, const JmLocale& locale,
                      const CString& text) {
    if (!component) {
        return;
    }
    JmController* owner = ModelAccess::Owner(*component);
    auto count = [&](int delta) {
        if (owner) {
            ModelAccess::CountText(ModelAccess::Table(*owner), locale, delta);
        }
    };
    auto& texts = ModelAccess::Texts(*component);
    auto it = std::find_if(texts.begin(), texts.end(), [&](const JmLocalizedText& t) {
        return t.qualifier == qualifier && t.locale == locale;
    });
    if (text.IsEmpty()) {
        if (it != texts.end()) {
            texts.erase(it);
            count(-1);
        }
        return;
    }
    if (it != texts.end()) {
        it->text = text;
        return;
    }
    texts.push_back({qualifier, locale, text});
    count(+1);
    if (owner) {
        ModelAccess::AddLocale(ModelAccess::Table(*owner), locale);
    }
}

void AddProjectLocale(JmController* controller, const JmLocale& locale) {
    if (controller) {
        ModelAccess::AddLocale(ModelAccess::Table(*controller), locale);
    }
}

// The default is also handed to AddLocale, which SetCurrentLocale does not do.
void SetProjectDefaultLocale(JmController* controller, const JmLocale& locale) {
    if (controller) {
        ModelAccess::SetDefault(ModelAccess::Table(*controller), locale);
        ModelAccess::AddLocale(ModelAccess::Table(*controller), locale);
    }
}

void SetCurrentLocale(JmController* controller, const JmLocale& locale) {
    if (controller) {
        ModelAccess::SetCurrent(ModelAccess::Table(*controller), locale);
    }
}

void SetMultiLanguageEnabled(JmController* controller, bool enabled) {
    if (controller) {
        ModelAccess::SetMultiLanguage(ModelAccess::Table(*controller), enabled);
    }
}

void SetCollectionFailure(JmController* controller, HRESULT result) {
    if (controller) {
        ModelAccess::CollectionFailure(*controller) = result;
    }
}

void SetEnumeratorFailure(JmController* controller, HRESULT result) {
    if (controller) {
        ModelAccess::EnumeratorFailure(*controller) = result;
    }
}

// GetName tests this value with FAILED, so S_OK turns the failure off again.
void SetNameFailure(JmComponent* component, HRESULT result) {
    if (component) {
        ModelAccess::NameFailure(*component) = result;
    }
}

}  // namespace host::detail
