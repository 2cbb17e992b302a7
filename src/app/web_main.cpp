// The browser's program: the web host, the machine and the game. It has no command line; the page
// is its only host.
#include <cstdlib>
#include <string>

#include "app/run_on_host.h"
#include "hosts/web/web_host.h"
#include "scores/high_score_file.h"
#include "scores/high_score_location.h"

int main() {
    const auto host = hosts::web::MakeWebHost();
    // The high-score file lives in the folder that the browser keeps.
    const std::string file =
        std::string(hosts::web::StoredFolder) + "/" + scores::HighScoreFileName;
    setenv(scores::HighScoreFileVariable, file.c_str(), 1);
    return app::RunOnHost(*host);
}
