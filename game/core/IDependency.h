/*
 * Lets a service be handed to an object through an interface templated on the service's type, so
 * one class can take several services.
 */
#pragma once

#include <memory>

// How a plain object receives a service.
template <class T>
class IDependency {
public:
    virtual ~IDependency() = default;
    virtual void SetDependency(std::shared_ptr<T> dependency) = 0;
};

// Forward declarations are enough for the aliases, which keeps the repositories' headers out of
// this one.
class ICurrencyRepository;
class LevelRepository;
using ICurrencyRepositoryDependency = IDependency<ICurrencyRepository>;
using ILevelRepositoryDependency = IDependency<LevelRepository>;
