#pragma once

#include <string>

namespace RemlinkSimulator {

class Simulator;

/// Carries out one of the commands of SimulatorApi.h, and answers its reply.
std::string RunCommand(Simulator& simulator, const std::string& command);

} // namespace RemlinkSimulator
