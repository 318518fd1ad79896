#pragma once
// What the seeded random sequences of user actions share: an operation
// drawn by weight, the seeds to run (a fixed set, one alone or more, from
// the environment), a failure's category, what a run broke, and the
// shortening of a failing sequence to the steps it still needs.

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace testsupport::sequences
{

// One of the operations, each as often as its weight says.
template <class Op>
Op PickByWeight(std::mt19937& rng, const std::vector<std::pair<Op, int>>& weights)
{
    int total = 0;
    for (const auto& weight : weights)
        total += weight.second;
    int pick = static_cast<int>(rng() % static_cast<std::uint32_t>(total));
    for (const auto& [op, weight] : weights)
    {
        if (pick < weight)
            return op;
        pick -= weight;
    }
    return weights.back().first;
}

// A failure line's category: the line up to its first "]".
std::string CategoryOf(const std::string& failure);

// The seeds to run: <prefix>_SEED alone when it is set; else the fixed
// ones, then <prefix>_SEEDS more from <prefix>_FIRST on (else from a random
// one).
std::vector<std::uint32_t> Seeds(const std::string& prefix, std::vector<std::uint32_t> fixed);

// What a sequence run from the start broke: for each category, the first
// step that broke it and what it said there.
struct Outcome
{
    struct Failure
    {
        std::size_t at = 0;
        std::vector<std::string> lines;
    };
    std::map<std::string, Failure> byCategory;

    // The failure lines of step at.
    void Add(std::size_t at, const std::vector<std::string>& lines);
};

// Drops the steps that the failure of this category does without: runs of
// them first, then one at a time, latest first. run replays steps from the
// start and may stop once the category failed.
template <class Step>
std::vector<Step> Shorten(std::vector<Step> steps, const std::string& category, Outcome::Failure* last,
                          const std::function<Outcome(const std::vector<Step>&, const std::string&)>& run)
{
    steps.resize(last->at + 1);
    for (std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);; chunk = std::max<std::size_t>(1, chunk / 2))
    {
        // The runs of chunk steps before the failing one, latest first.
        for (std::size_t end = steps.size() - 1; end >= chunk;)
        {
            std::vector<Step> fewer = steps;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(end - chunk),
                        fewer.begin() + static_cast<std::ptrdiff_t>(end));
            const Outcome outcome = run(fewer, category);
            const auto found = outcome.byCategory.find(category);
            if (found != outcome.byCategory.end())
            {
                fewer.resize(found->second.at + 1);
                steps = fewer;
                *last = found->second;
                end = std::min(end - chunk, steps.size() - 1);
            }
            else
                end -= chunk;
        }
        if (chunk == 1)
            return steps;
    }
}

} // namespace testsupport::sequences
