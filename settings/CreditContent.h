#pragma once

#include <string>
#include <vector>

// Who made the system, as the credits page shows them. The content is the project's own: roles, not
// people, and addresses of example.com.
struct CreditPackage {
    std::string name;
    std::string image;     // file under the support folder
    std::string packageID; // the package manager's identifier
};

struct Credit {
    std::string name;
    std::string role;
    std::string avatar; // file under the support folder
    std::string twitterHandle;
    std::string email;
    std::vector<CreditPackage> packages; // the system's own package comes last
};

enum class CreditRow { Original, Developer, Designer, Group };

const Credit& creditFor(CreditRow row);
