#pragma once
// A document on the sale screen as the settlement tests start from it: the consumer picked, the
// CFOP and department set, one line of two pens at 10,00 posted.

#include "platform/data/DBTables.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaParcelasView.h"
#include "sales/CadVendaU.h"
#include "tests/support/SaleScreens.h"

#include <QDate>
#include <QString>

// The sale screen's money rows weigh their due dates against `day` while the guard lives.
class TFixedDay {
public:
    explicit TFixedDay(const QDate& day)
    {
        CadVendaParcelas::TView::SetClock([day] { return day; });
    }
    ~TFixedDay() { CadVendaParcelas::TView::SetClock({}); }
    TFixedDay(const TFixedDay&) = delete;
    TFixedDay& operator=(const TFixedDay&) = delete;
};

inline void OneLineDocument(TcadVendaF& f, const QString& cfop)
{
    f.Ocupado = true;
    testsupport::WriteHeader(*f.tbClientes, "COD_CLIENTE", 1);
    f.Ocupado = false;
    f.qryListaClientes->ParamByName("pCliente").SetAsInteger(1);
    f.qryListaClientes->Open();
    f.SetActiveControl(nullptr);
    f.SetPickerText(f.edtCliente, "CONSUMIDOR");
    testsupport::WriteHeader(*f.tbClientes, "COD_CFOP", cfop);
    testsupport::WriteHeader(*f.tbClientes, "COD_DEPARTAMENTO", 1);
    f.ItemEmEdicao = true;
    LinhasInclui(*f.tbVendaItem, &f.Linhas,
                 {{{"NOTA_FISCAL", f.tbClientes->FieldByName("NOTA_FISCAL")->Value()},
                   {"SERVICO", "CANETA"},
                   {"TIPOVENDAITEM", "PRODUTO"},
                   {"COD_PRODUTO", 1},
                   {"QTDE", 2.0},
                   {"VL_UNIT", 10.0},
                   {"VL_BRUTO", 20.0},
                   {"VL_VENDIDO", 20.0}}});
    f.ItemEmEdicao = false;
}
