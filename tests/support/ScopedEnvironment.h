// Environment variables changed for one test and put back afterwards.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <map>
#include <optional>
#include <string>

namespace pairlume::testing {

// Sets environment variables for one test (nullopt: unset) and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            Put(name.c_str(), value);
        }
    }
    void Set(const char* name, std::optional<std::string> value) {
        if (!saved_.contains(name)) {
            saved_[name] = qEnvironmentVariableIsSet(name)
                               ? std::optional<std::string>(qgetenv(name).toStdString())
                               : std::nullopt;
        }
        Put(name, value);
    }

private:
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            qputenv(name, QByteArray::fromStdString(*value));
        } else {
            qunsetenv(name);
        }
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace pairlume::testing
