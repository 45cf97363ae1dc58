#pragma once
// "Busca Origem": an origin picked by name or code.

#include "services/stays/StaysLookup.h"

class TcadBuscaOrigemF : public TStaysLookupF {
public:
    explicit TcadBuscaOrigemF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaOrigemF() override;

    // -1 after Enter on an empty list, 0 when the dialog closed otherwise without a choice.
    int OriginCode = 0;
    QString OriginName;

protected:
    void Starting() override;
    void Take(TQuery& row) override;
    void TakeNothing() override;
    void OpenRegistry() override;
};

extern TcadBuscaOrigemF* cadBuscaOrigemF;
