#pragma once
// What a caller asks of the next neighbourhood register the main window's registry opens
// ("TcadBairroF"): the city code written into the rows it posts and whether it starts a new row.
// Without a request the register opens as the main window's button opens it: the company's city
// code and a new row at once. The opener takes the request and clears it.

namespace BairroAbertura {

struct TRequest {
    bool Set = false;
    int CityIbgeCode = 0;
    bool InsertOnShow = false;
};

inline TRequest& Request()
{
    static TRequest request;
    return request;
}

} // namespace BairroAbertura
