#pragma once
// Preprocessor helpers of the reflection macros: apply a macro to each argument, count arguments.

#define KW_DETAIL_PARENS ()
// Each level rescans its argument four times over; four levels allow 256 steps.
#define KW_DETAIL_EXPAND(...) KW_DETAIL_X4(KW_DETAIL_X4(KW_DETAIL_X4(KW_DETAIL_X4(__VA_ARGS__))))
#define KW_DETAIL_X4(...) KW_DETAIL_X3(KW_DETAIL_X3(KW_DETAIL_X3(KW_DETAIL_X3(__VA_ARGS__))))
#define KW_DETAIL_X3(...) KW_DETAIL_X2(KW_DETAIL_X2(KW_DETAIL_X2(KW_DETAIL_X2(__VA_ARGS__))))
#define KW_DETAIL_X2(...) KW_DETAIL_X1(KW_DETAIL_X1(KW_DETAIL_X1(KW_DETAIL_X1(__VA_ARGS__))))
#define KW_DETAIL_X1(...) __VA_ARGS__

// KW_DETAIL_FOR_EACH(m, a, b, c) -> m(a) m(b) m(c); up to 256 arguments.
#define KW_DETAIL_FOR_EACH(macro, ...) \
    __VA_OPT__(KW_DETAIL_EXPAND(KW_DETAIL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define KW_DETAIL_FOR_EACH_STEP(macro, a1, ...) \
    macro(a1) __VA_OPT__(KW_DETAIL_FOR_EACH_AGAIN KW_DETAIL_PARENS(macro, __VA_ARGS__))
#define KW_DETAIL_FOR_EACH_AGAIN() KW_DETAIL_FOR_EACH_STEP

#define KW_DETAIL_COUNT_ONE(x) +1
#define KW_DETAIL_COUNT(...) (0 KW_DETAIL_FOR_EACH(KW_DETAIL_COUNT_ONE, __VA_ARGS__))
