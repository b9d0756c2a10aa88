#pragma once

#include <memory>

#include "plugin/IFactory.h"
#include "plugin/ListenerList.h"
#include "plugin/Values.h"

// The eight settings that belong to the user rather than to a host project.
namespace voskar::halvix::core {

class IPersistentPropertySet {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // Any one of the eight cells changed.
        virtual void onPropertyChange() = 0;
    };

    virtual ~IPersistentPropertySet() = default;
    // Editor size relative to the layout size.
    virtual IFloatValue& getScaleFactor() const = 0;
    virtual IBoolValue& getTooltipsEnabled() const = 0;
    virtual IBoolValue& getRoomViewEnabled() const = 0;
    virtual IBoolValue& getLfeLevelEnabled() const = 0;
    // Interaural-delay scale in percent.
    virtual IIntValue& getItdScaleFactor() const = 0;
    // The two head lengths, in the current unit.
    virtual IFloatValue& getHeadCircumference() const = 0;
    virtual IFloatValue& getIntertragusDistance() const = 0;
    virtual IChoiceValue<Unit>& getUnitChoice() const = 0;
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
};

// The defaults of the eight settings.
struct PreferenceDefaults {
    static constexpr float scaleFactor = 1.0f;
    static constexpr bool tooltipsEnabled = true;
    static constexpr bool roomViewEnabled = false;
    static constexpr bool lfeLevelEnabled = false;
    static constexpr int itdScaleFactor = 100;
    static constexpr float headCircumference = 61.0f;
    static constexpr float intertragusDistance = 15.5f;
    static constexpr Unit unitChoice = Unit::metric;
};

// Owns the eight cells, made with their defaults, and tells its listeners whenever any of them
// notifies. The LFE boost and the interaural-delay scale also feed every engine handler, which
// registers with them on the host thread that builds it while the message thread may be setting
// them; those two are concurrent cells. The other six come from the factory.
class PersistentPropertySet final : public IPersistentPropertySet,
                                    private IFloatValue::Listener,
                                    private IBoolValue::Listener,
                                    private IIntValue::Listener,
                                    private IChoiceValue<Unit>::Listener {
public:
    explicit PersistentPropertySet(const IFactory& factory);
    ~PersistentPropertySet() override;

    IFloatValue& getScaleFactor() const override;
    IBoolValue& getTooltipsEnabled() const override;
    IBoolValue& getRoomViewEnabled() const override;
    IBoolValue& getLfeLevelEnabled() const override;
    IIntValue& getItdScaleFactor() const override;
    IFloatValue& getHeadCircumference() const override;
    IFloatValue& getIntertragusDistance() const override;
    IChoiceValue<Unit>& getUnitChoice() const override;
    void addListener(IPersistentPropertySet::Listener* listener) override;
    void removeListener(IPersistentPropertySet::Listener* listener) override;

private:
    void onValueChange(float) override;
    void onValueChange(bool) override;
    void onValueChange(int) override;
    void onValueChange(Unit) override;
    void notify();

    std::unique_ptr<IFloatValue> scaleFactor;
    std::unique_ptr<IBoolValue> tooltipsEnabled;
    std::unique_ptr<IBoolValue> roomViewEnabled;
    std::unique_ptr<IBoolValue> lfeLevelEnabled;
    std::unique_ptr<IIntValue> itdScaleFactor;
    std::unique_ptr<IFloatValue> headCircumference;
    std::unique_ptr<IFloatValue> intertragusDistance;
    std::unique_ptr<IChoiceValue<Unit>> unitChoice;
    ListenerList<IPersistentPropertySet::Listener> listeners;
};

} // namespace voskar::halvix::core
