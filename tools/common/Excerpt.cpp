/*
 * Quotes a JSON value by dumping it compactly and shortening that text as excerpt does.
 */
#include "tools/common/Excerpt.h"

namespace tools {

std::string excerpt(const nlohmann::json& value) { return excerpt(value.dump()); }

}  // namespace tools
