#pragma once

// Base interfaces of every presenter (binds a value to a view) and synchronizer (binds a value to
// another value or to the engine). Owners keep them in lists of owning pointers; each registers
// with its values and views in its constructor and unregisters in its destructor.
namespace voskar::halvix::core {

class IPresenter {
public:
    virtual ~IPresenter() = default;
};

class ISynchronizer {
public:
    virtual ~ISynchronizer() = default;
};

} // namespace voskar::halvix::core
