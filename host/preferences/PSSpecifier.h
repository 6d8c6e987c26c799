#pragma once

#include "host/foundation/PlistValue.h"
#include "host/runtime/Runtime.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The Preferences framework's cell types, as cellTypeFromString: answers them.
enum PSCellType : NSInteger {
    PSGroupCell = 0,
    PSLinkCell = 1,
    PSLinkListCell = 2,
    PSListItemCell = 3,
    PSTitleValueCell = 4,
    PSSliderCell = 5,
    PSSwitchCell = 6,
    PSStaticTextCell = 7,
    PSEditTextCell = 8,
    PSSegmentCell = 9,
    PSGiantIconCell = 10,
    PSGiantCell = 11,
    PSSecureEditTextCell = 12,
    PSButtonCell = 13,
};

// A property of a specifier: a string, a number, an object (an image) or a class.
using PSProperty = std::variant<std::monostate, std::string, NSInteger, id, Class*>;

// One row of a list page: its label, its cell type, the target that stores and answers its value through
// the setter and getter selectors, the page a tap pushes, and free-form properties. A group specifier
// starts a group of rows.
class PSSpecifier : public NSObject {
    TRIVELA_OBJECT(PSSpecifier, NSObject)
public:
    static Ref<PSSpecifier> preferenceSpecifierNamedTargetSetGetDetailCellEdit(const std::string& name,
                                                                               const id& target, SEL set,
                                                                               SEL get, Class* detail,
                                                                               NSInteger cell, Class* edit);
    static Ref<PSSpecifier> emptyGroupSpecifier();

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& identifier() const { return m_identifier; }
    void setIdentifier(const std::string& identifier) { m_identifier = identifier; }
    NSInteger cellType() const { return m_cellType; }
    bool isGroup() const { return m_cellType == PSGroupCell; }
    id target() const { return m_target.lock(); }
    void setTarget(const id& target) { m_target = target.get(); }
    SEL setter() const { return m_setter; }
    SEL getter() const { return m_getter; }
    Class* detailControllerClass() const { return m_detail; }
    // The selector a tap on a link or button row without a detail page sends to the target.
    SEL action() const { return m_action; }
    void setAction(SEL action) { m_action = action; }

    void setPropertyForKey(PSProperty value, const std::string& key);
    PSProperty propertyForKey(const std::string& key) const;
    std::string stringProperty(const std::string& key) const;
    std::optional<NSInteger> numberProperty(const std::string& key) const;
    id objectProperty(const std::string& key) const;
    Class* classProperty(const std::string& key) const;

    void setValuesTitles(std::vector<std::string> values, std::vector<std::string> titles);
    const std::vector<std::string>& values() const { return m_values; }
    const std::vector<std::string>& titles() const { return m_titles; }
    // The title shown for a stored value; empty when the value is not one of the values.
    std::string titleForValue(const std::optional<PlistValue>& value) const;

    // The row's value through its target: the getter (taking the specifier when it has a colon) and the
    // setter (taking the value, and the specifier when it has two colons). No getter answers nothing.
    std::optional<PlistValue> performGetter() const;
    void performSetter(const PlistValue& value) const;

private:
    std::string m_name;
    std::string m_identifier;
    NSInteger m_cellType = PSGroupCell;
    Weak<NSObject> m_target;
    SEL m_setter;
    SEL m_getter;
    Class* m_detail = nullptr;
    SEL m_action;
    std::map<std::string, PSProperty> m_properties;
    std::vector<std::string> m_values;
    std::vector<std::string> m_titles;
};

using PSSpecifierList = std::vector<Ref<PSSpecifier>>;
