#pragma once

// Marker of the services kept in the ServiceLocator.
class IService {
public:
    virtual ~IService() = default;
};
