#pragma once
// "Busca Comissão Diferenciada": a commission type picked by name or code.

#include "platform/rtl/Currency.h"
#include "services/stays/StaysLookup.h"

class TcadBuscaComDiferenciadaF : public TStaysLookupF {
public:
    explicit TcadBuscaComDiferenciadaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaComDiferenciadaF() override;

    // Nothing chosen: code -1, empty name, value 0.
    int TypeCode = -1;
    QString TypeName;
    rtl::Currency TypeValue{};

protected:
    void Starting() override;
    void Take(TQuery& row) override;
    void TakeNothing() override;
    void OpenRegistry() override;
};

extern TcadBuscaComDiferenciadaF* cadBuscaComDiferenciadaF;
