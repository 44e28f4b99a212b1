// Process state of the platform that tests reset between cases.
//
// Each area that keeps state (clock, atoms, registry, windows, ...) registers a reset
// function at start-up. Resetting runs them in ascending order, so that, for example,
// windows are destroyed before their classes are unregistered.
#pragma once

namespace win32::detail {

using ResetFunction = void (*)();

// Orders used by the areas; lower runs first.
namespace reset_order {
inline constexpr int Windows = 100;       // windows, timers, hooks, capture and focus
inline constexpr int UserTables = 200;    // classes, registered messages, metrics, monitors
inline constexpr int Graphics = 300;      // GDI objects, fonts, image lists
inline constexpr int Framework = 400;     // framework tables (handle maps, resource chain)
inline constexpr int Host = 450;          // the host libraries' object model and services
inline constexpr int Kernel = 500;        // atoms, global memory, environment, debug sink
inline constexpr int Registry = 600;
inline constexpr int Modules = 700;       // module registry and programs
inline constexpr int Clock = 800;
}  // namespace reset_order

// Registers a reset function; safe to call from static initialisers.
void RegisterResetFunction(int order, ResetFunction fn);

// Runs every registered reset function in order.
void ResetPlatformState();

// Registers a reset function from a namespace-scope object:
//   static win32::detail::ResetRegistration reg(reset_order::Kernel, &ResetAtoms);
struct ResetRegistration {
    ResetRegistration(int order, ResetFunction fn) { RegisterResetFunction(order, fn); }
};

}  // namespace win32::detail
