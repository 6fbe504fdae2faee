#pragma once

#include <memory>

// How an object passes a service on to the parts it owns.
template <class T>
class IInjector {
public:
    virtual ~IInjector() = default;
    virtual void Inject(std::shared_ptr<T> dependency) = 0;
};

class ICurrencyRepository;
class LevelRepository;
using ICurrencyRepositoryInjector = IInjector<ICurrencyRepository>;
using ILevelRepositoryInjector = IInjector<LevelRepository>;
