#pragma once
// Reflection of components and data assets: the one line with which a class declares the fields
// that files set and the methods that event lists may call.
//
//     class Spinner : public Behaviour {
//     public:
//         float speed = 90;
//         Ref<Transform> pivot;
//         std::shared_ptr<Sprite> icon;
//         WiredEvent<> onTurned;
//         void Reverse() { speed = -speed; }
//         KW_REFLECT(Spinner, Behaviour, speed, pivot, icon, onTurned, Reverse)
//     };
//
// KW_REFLECT(Class, Base, members...) lists data members (read from files) and member functions
// (bindable by event lists) alike; each name is sorted by what it is. The class is spelled as the
// files name it: `KW_REFLECT(Flow::Tap, Node, ...)` is the type "Flow.Tap". Base is the direct
// base: a reflected class, or Component, Behaviour or DataAsset. The macro leaves the access
// public, and implements RemapReferences for the Ref fields (so Instantiate points copied
// references into the copy); a class with its own RemapReferences cannot use it. Bindable methods
// take no argument or one bool, int, float or std::string and must not be overloaded. A base that
// is a template with several arguments needs an alias (macros split at commas). The class of a
// Ref<T> or asset field must be complete at the macro (include its header; a forward declaration
// is not enough): the reader checks what a file names against it.
//
// KW_STRUCT(Struct, fields...) does the same for a plain struct nested in fields.
//
// Registration. Files name classes, so the registry must know them before a file is read. A class
// is registered by an explicit call, TypeRegistry::Instance().Register<Spinner>(), gathered in one
// registration function per module that the program calls at start-up. Self-registering static
// objects are not used on purpose: in a static library the linker drops an object file that nothing
// references, and with it the class that only a file names.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeInfo.h"
#include "engine/core/Component.h"
#include "engine/data/EnumNames.h"  // ENGINE_FOR_EACH

namespace engine {

namespace detail {

template <class P>
struct MemberTraits;
template <class X, class F>
struct MemberTraits<F X::*> {
    using Field = F;
};

template <class P>
struct MethodTraits;
template <class R, class X, class... A>
struct MethodTraits<R (X::*)(A...)> {
    using Args = std::tuple<std::decay_t<A>...>;
    static constexpr size_t arity = sizeof...(A);
};
template <class R, class X, class... A>
struct MethodTraits<R (X::*)(A...) const> : MethodTraits<R (X::*)(A...)> {};
template <class R, class X, class... A>
struct MethodTraits<R (X::*)(A...) noexcept> : MethodTraits<R (X::*)(A...)> {};
template <class R, class X, class... A>
struct MethodTraits<R (X::*)(A...) const noexcept> : MethodTraits<R (X::*)(A...)> {};

// `self` as the class: through Object for classes derived from it (see TypeInfo.h).
template <class C>
C* SelfAs(void* self) {
    if constexpr (std::is_base_of_v<Object, C>)
        return static_cast<C*>(static_cast<Object*>(self));
    else
        return static_cast<C*>(self);
}
template <class C>
const C* SelfAs(const void* self) {
    return SelfAs<C>(const_cast<void*>(self));
}

// A constant of a file as a parameter of type P: the same kind (a whole number for a float too),
// or for an enum the name of one of its values; empty when it does not convert.
template <class P>
std::optional<P> ConstantAs(const MethodArg& arg) {
    if constexpr (NamedEnum<P>) {
        const auto* name = std::get_if<std::string>(&arg);
        return name ? EnumFromName<P>(*name) : std::nullopt;
    } else {
        static_assert(ArgKindOf<P>() != ArgKind::None,
                      "a parameter is a bool, int, float, string or named enum");
        if constexpr (std::is_same_v<P, float>)
            if (const auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        const auto* v = std::get_if<P>(&arg);
        return v ? std::optional<P>(*v) : std::nullopt;
    }
}

}  // namespace detail

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <auto M>
    void Member(const char* name) {
        if constexpr (std::is_member_function_pointer_v<decltype(M)>)
            Method<M>(name);
        else
            Field<M>(name);
    }

    template <auto M>
    void Field(const char* name) {
        using F = typename detail::MemberTraits<decltype(M)>::Field;
        FieldInfo f;
        f.name = name;
        f.read = [](void* self, const Json& j, ReadContext& ctx) {
            FieldCodec<F>::Read(detail::SelfAs<C>(self)->*M, j, ctx);
        };
        if constexpr (RemappableField<F>)
            f.remap = [](void* self, const CloneMap& map) {
                FieldCodec<F>::Remap(detail::SelfAs<C>(self)->*M, map);
            };
        if constexpr (ComparableField<F>())
            f.same = [](const void* a, const void* b) {
                return SameFieldValue(detail::SelfAs<C>(a)->*M, detail::SelfAs<C>(b)->*M);
            };
        info_.AddField(std::move(f));
    }

    template <auto M>
    void Method(const char* name) {
        using T = detail::MethodTraits<decltype(M)>;
        static_assert(T::arity <= 2, "a bindable method takes at most two arguments");
        MethodInfo m;
        m.name = name;
        m.arity = T::arity;
        if constexpr (T::arity == 0) {
            m.arg = ArgKind::None;
            m.invoke = [](void* self, const MethodArg&) { (void)(detail::SelfAs<C>(self)->*M)(); };
        } else if constexpr (T::arity == 1) {
            using A = std::tuple_element_t<0, typename T::Args>;
            static_assert(ArgKindOf<A>() != ArgKind::None,
                          "a bindable method takes no argument or one bool, int, float or string");
            m.arg = ArgKindOf<A>();
            m.invoke = [](void* self, const MethodArg& arg) {
                (void)(detail::SelfAs<C>(self)->*M)(std::get<A>(arg));
            };
        } else {
            using A = std::tuple_element_t<0, typename T::Args>;
            using B = std::tuple_element_t<1, typename T::Args>;
            m.arg = ArgKind::None;
            m.invoke = [](void*, const MethodArg&) { detail::ReportNeedsConstants(); };
            m.fits = [](const std::vector<MethodArg>& args) {
                return args.size() == 2 && detail::ConstantAs<A>(args[0]) &&
                       detail::ConstantAs<B>(args[1]);
            };
            m.invokeList = [](void* self, const std::vector<MethodArg>& args) {
                (void)(detail::SelfAs<C>(self)->*M)(*detail::ConstantAs<A>(args[0]),
                                                    *detail::ConstantAs<B>(args[1]));
            };
        }
        info_.AddMethod(std::move(m));
    }

    void Finish() { info_.Freeze(); }

private:
    TypeInfo& info_;
};

namespace detail {

std::string FileTypeName(const char* spelled);

template <class C, class Base, class Describe>
TypeInfo* MakeTypeInfo(const char* spelled, TypeKind kind, Describe&& describe) {
    const TypeInfo* base = nullptr;
    if constexpr (requires { Base::KwStaticType(); }) base = &Base::KwStaticType();
    // Lives as long as the program: the registry and every loaded object point at it.
    auto* info = new TypeInfo(FileTypeName(spelled), kind, typeid(C), base);
    if constexpr (std::is_base_of_v<Object, C>) {
        constexpr bool makeable = !std::is_abstract_v<C> && std::is_default_constructible_v<C>;
        if constexpr (std::is_base_of_v<Component, C>) {
            info->isComponent = true;
            if constexpr (makeable) {
                info->create = []() -> std::shared_ptr<Object> { return std::make_shared<C>(); };
                info->componentTraits = &TraitsOf<C>;
            }
        } else if constexpr (std::is_base_of_v<DataAsset, C>) {
            info->isDataAsset = true;
            if constexpr (makeable)
                info->create = []() -> std::shared_ptr<Object> { return std::make_shared<C>(); };
        }
    }
    TypeBuilder<C> builder(*info);
    describe(builder);
    builder.Finish();
    return info;
}

}  // namespace detail
}  // namespace engine

#define KW_DETAIL_MEMBER(builder, m) builder.template Member<&KwSelf::m>(#m);

// The class's TypeInfo, built on first use.
#define KW_DETAIL_STATIC_TYPE(Type, Base, Kind, ...)                            \
    static const ::engine::TypeInfo& KwStaticType() {                           \
        using KwSelf = Type;                                                    \
        static const ::engine::TypeInfo* const info =                           \
            ::engine::detail::MakeTypeInfo<KwSelf, Base>(                       \
                #Type, ::engine::TypeKind::Kind,                                \
                []([[maybe_unused]] ::engine::TypeBuilder<KwSelf>& kwBuilder) { \
                    ENGINE_FOR_EACH(KW_DETAIL_MEMBER, kwBuilder, __VA_ARGS__)   \
                });                                                             \
        return *info;                                                           \
    }

#define KW_REFLECT(Class, Base, ...)                                                \
public:                                                                             \
    KW_DETAIL_STATIC_TYPE(Class, Base, Object, __VA_ARGS__)                         \
    void RemapReferences(const ::engine::CloneMap& kwMap) override {                \
        Base::RemapReferences(kwMap);                                               \
        KwStaticType().RemapOwnFields(static_cast<::engine::Object*>(this), kwMap); \
    }

#define KW_STRUCT(Plain, ...)                 \
    static constexpr bool kKwIsStruct = true; \
    KW_DETAIL_STATIC_TYPE(Plain, void, Struct, __VA_ARGS__)
