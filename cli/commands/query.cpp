#include "commands/query.h"

namespace galvora::cli {

QueryResult run_query(const DataFiles& files, const command::QueryCommand& command)
{
    QueryResult r{answer(files, command.query), {}};
    r.status = status_of(r.answer);
    return r;
}

} // namespace galvora::cli
