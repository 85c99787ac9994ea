#pragma once
// The visitor of a variant built from one lambda per alternative.

namespace search {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Older compilers do not deduce aggregate template arguments by themselves.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace search
