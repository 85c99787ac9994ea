#pragma once
// The visitor of a variant built from one lambda per alternative.

namespace search {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace search
