// SPDX-License-Identifier: MIT
// The scenario runner: drives the real game headless from a script and checks what happens
// (contract in docs/scenario.md).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace o17::app {

struct ScenarioOptions {
    std::vector<std::string> files;
    std::string storePath;  ///< empty: a fresh temporary store per file
    uint64_t seed = 1;
    bool verbose = false;
    /// Frames one file may run at most: a script that asks for more stops with an error.
    long maxFrames = kDefaultMaxFrames;

    static constexpr long kDefaultMaxFrames = 1000000;
};

/// Runs every file in a fresh game state; prints FAIL lines and the closing "N passed, M failed".
/// Returns the exit code: 0 all passed, 1 an expectation failed, 2 an error.
int runScenarios(const ScenarioOptions& options);

/// One argument of a command: its text, and whether it was written in quotes.
struct Token {
    std::string text;
    bool quoted = false;
};

/// Splits one scenario line into tokens; `commandEnd` is where a trailing comment starts (or the
/// line's end). False with `error` set on a malformed line (an unterminated string).
bool tokenizeScenarioLine(const std::string& line, std::vector<Token>& out, size_t& commandEnd, std::string& error);
/// `text` with control bytes and broken UTF-8 written as \xHH, safe to print on a terminal.
std::string printableText(const std::string& text);

/// What a command handler outside the runner (ads, network, screenshots) can do.
class ScenarioContext {
public:
    virtual ~ScenarioContext() = default;
    /// Records an expectation: passed, or a FAIL line with `got`.
    virtual void expect(bool ok, const std::string& got) = 0;
    /// A usage error (exit code 2): "FILE:LINE: message".
    virtual void error(const std::string& message) = 0;
    /// Applies a comparison operator ("==", "<", ...) to numbers (floats with a tolerance of 1e-4).
    static bool compareNumbers(double got, const std::string& op, double want, bool* badOp = nullptr);
    /// Applies "==" or "!=" to strings.
    static bool compareStrings(const std::string& got, const std::string& op, const std::string& want,
                               bool* badOp = nullptr);
};

/// A command of its own for a service: `name` is the first word; `args` the words after it.
using ScenarioCommand = std::function<void(ScenarioContext& ctx, const std::vector<Token>& args)>;
/// Registers a command, or an `expect` form (`expectForm` true: "expect NAME ...").
void addScenarioCommand(const std::string& name, ScenarioCommand handler, bool expectForm = false);
/// Called before each file: services put their test state back to a fresh start.
void addScenarioReset(std::function<void()> reset);

}  // namespace o17::app
