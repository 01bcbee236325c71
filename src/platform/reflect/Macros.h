// KX_FOR_EACH(macro, a, b, c) expands to macro(a) macro(b) macro(c), for up to 256 arguments.
#pragma once

#define KX_PARENS ()
#define KX_EXPAND(...) KX_EXPAND4(KX_EXPAND4(KX_EXPAND4(KX_EXPAND4(__VA_ARGS__))))
#define KX_EXPAND4(...) KX_EXPAND3(KX_EXPAND3(KX_EXPAND3(KX_EXPAND3(__VA_ARGS__))))
#define KX_EXPAND3(...) KX_EXPAND2(KX_EXPAND2(KX_EXPAND2(KX_EXPAND2(__VA_ARGS__))))
#define KX_EXPAND2(...) KX_EXPAND1(KX_EXPAND1(KX_EXPAND1(KX_EXPAND1(__VA_ARGS__))))
#define KX_EXPAND1(...) __VA_ARGS__

#define KX_FOR_EACH(macro, ...) __VA_OPT__(KX_EXPAND(KX_FOR_EACH_HELPER(macro, __VA_ARGS__)))
// The name KX_FOR_EACH_AGAIN and its parentheses meet only after KX_PARENS expands, so this pass
// leaves the next step unexpanded. Each rescan by the KX_EXPAND levels then peels one more
// argument, until __VA_OPT__ yields nothing.
#define KX_FOR_EACH_HELPER(macro, first, ...) macro(first) __VA_OPT__(KX_FOR_EACH_AGAIN KX_PARENS(macro, __VA_ARGS__))
#define KX_FOR_EACH_AGAIN() KX_FOR_EACH_HELPER
