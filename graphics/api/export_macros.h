// Preprocessor helpers that turn an argument-type list of the export list into a
// parameter list (t1 a1, t2 a2, ...) and the matching argument list (a1, a2, ...).
#pragma once

#define TL_CAT(a, b)    TL_CAT_I(a, b)
#define TL_CAT_I(a, b)  a##b
#define TL_STR(x)       TL_STR_I(x)
#define TL_STR_I(x)     #x
#define TL_UNPAREN(...) __VA_ARGS__

#define TL_COUNT(...)                                                             TL_COUNT_I(0 __VA_OPT__(, ) __VA_ARGS__, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define TL_COUNT_I(_0, _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, N, ...) N

#define TL_DECL_LIST(...) TL_CAT(TL_DECL_, TL_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define TL_ARG_LIST(...)  TL_CAT(TL_ARG_, TL_COUNT(__VA_ARGS__))(__VA_ARGS__)

#define TL_DECL_0()
#define TL_DECL_1(t1)                                 t1 a1
#define TL_DECL_2(t1, t2)                             TL_DECL_1(t1), t2 a2
#define TL_DECL_3(t1, t2, t3)                         TL_DECL_2(t1, t2), t3 a3
#define TL_DECL_4(t1, t2, t3, t4)                     TL_DECL_3(t1, t2, t3), t4 a4
#define TL_DECL_5(t1, t2, t3, t4, t5)                 TL_DECL_4(t1, t2, t3, t4), t5 a5
#define TL_DECL_6(t1, t2, t3, t4, t5, t6)             TL_DECL_5(t1, t2, t3, t4, t5), t6 a6
#define TL_DECL_7(t1, t2, t3, t4, t5, t6, t7)         TL_DECL_6(t1, t2, t3, t4, t5, t6), t7 a7
#define TL_DECL_8(t1, t2, t3, t4, t5, t6, t7, t8)     TL_DECL_7(t1, t2, t3, t4, t5, t6, t7), t8 a8
#define TL_DECL_9(t1, t2, t3, t4, t5, t6, t7, t8, t9) TL_DECL_8(t1, t2, t3, t4, t5, t6, t7, t8), t9 a9

#define TL_ARG_0()
#define TL_ARG_1(t1)                                 a1
#define TL_ARG_2(t1, t2)                             a1, a2
#define TL_ARG_3(t1, t2, t3)                         a1, a2, a3
#define TL_ARG_4(t1, t2, t3, t4)                     a1, a2, a3, a4
#define TL_ARG_5(t1, t2, t3, t4, t5)                 a1, a2, a3, a4, a5
#define TL_ARG_6(t1, t2, t3, t4, t5, t6)             a1, a2, a3, a4, a5, a6
#define TL_ARG_7(t1, t2, t3, t4, t5, t6, t7)         a1, a2, a3, a4, a5, a6, a7
#define TL_ARG_8(t1, t2, t3, t4, t5, t6, t7, t8)     a1, a2, a3, a4, a5, a6, a7, a8
#define TL_ARG_9(t1, t2, t3, t4, t5, t6, t7, t8, t9) a1, a2, a3, a4, a5, a6, a7, a8, a9

// "_TLname@N" and the ELF symbol _TLname_N.
#define TL_DECORATED(name, n) "_TL" TL_STR(name) "@" TL_STR(n)
#define TL_SYMBOL(name, n)    TL_CAT(TL_CAT(TL_CAT(_TL, name), _), n)
#define TL_OPERATION(name)    TL_CAT(op_, name)
