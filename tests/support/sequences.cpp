/*
 * Reads random seeds from the environment and groups a run's failure lines by category, each kept
 * with the step that first reported it.
 */
#include "sequences.h"

#include <cstdlib>

namespace testsupport::sequences
{

std::string CategoryOf(const std::string& failure)
{
    // With no "]", find gives npos and the + 1 wraps to 0, so the category is empty.
    return failure.substr(0, failure.find(']') + 1);
}

std::vector<std::uint32_t> Seeds(const std::string& prefix, std::vector<std::uint32_t> fixed)
{
    // Text that is not a number parses as 0 and runs seed 0 alone.
    if (const char* one = std::getenv((prefix + "_SEED").c_str()))
        return {static_cast<std::uint32_t>(std::strtoul(one, nullptr, 10))};
    if (const char* more = std::getenv((prefix + "_SEEDS").c_str()))
    {
        const unsigned long extra = std::strtoul(more, nullptr, 10);
        const char* first = std::getenv((prefix + "_FIRST").c_str());
        const std::uint32_t base = first != nullptr ? static_cast<std::uint32_t>(std::strtoul(first, nullptr, 10))
                                                    : std::random_device()();
        // Base 7 with 3 more adds 7, 8 and 9.
        for (unsigned long i = 0; i < extra; ++i)
            fixed.push_back(base + static_cast<std::uint32_t>(i));
    }
    return fixed;
}

void Outcome::Add(std::size_t at, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
    {
        const std::string category = CategoryOf(line);
        if (byCategory.count(category) == 0)
            byCategory[category].at = at;
        // The first step added for a category wins and later ones are dropped, so steps must come
        // in ascending order.
        if (byCategory[category].at == at)
            byCategory[category].lines.push_back(line);
    }
}

} // namespace testsupport::sequences
