#pragma once

// Composes a scene once its services exist.
class IRunner {
public:
    virtual ~IRunner() = default;
    virtual void Run() = 0;
};
