/*
 * Declares an abstract counter and the factory whose caller owns it.
 */
#pragma once

#include <memory>

class VirtualCounter {
public:
    virtual ~VirtualCounter() = default;
    virtual long next() = 0;
};

std::unique_ptr<VirtualCounter> makeVirtualCounter();
