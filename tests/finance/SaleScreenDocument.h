#pragma once
// A document on the sale screen as the settlement tests start from it: the consumer picked, the
// CFOP and department set, one line of two pens at 10,00 posted.

#include "platform/data/DBTables.h"
#include "sales/CadVendaU.h"

#include <QString>

inline void OneLineDocument(TcadVendaF& f, const QString& cfop)
{
    f.Ocupado = true;
    f.tbClientes->FieldByName("COD_CLIENTE")->SetAsInteger(1);
    f.Ocupado = false;
    f.qryListaClientes->ParamByName("pCliente").SetAsInteger(1);
    f.qryListaClientes->Open();
    f.SetActiveControl(nullptr);
    f.SetPickerText(f.edtCliente, "CONSUMIDOR");
    f.tbClientes->FieldByName("COD_CFOP")->SetAsString(cfop);
    f.tbClientes->FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
    f.ItemEmEdicao = true;
    f.tbVendaItem->Append();
    f.tbVendaItem->FieldByName("NOTA_FISCAL")->SetValue(f.tbClientes->FieldByName("NOTA_FISCAL")->Value());
    f.tbVendaItem->FieldByName("SERVICO")->SetAsString("CANETA");
    f.tbVendaItem->FieldByName("TIPOVENDAITEM")->SetAsString("PRODUTO");
    f.tbVendaItem->FieldByName("COD_PRODUTO")->SetAsInteger(1);
    f.tbVendaItem->FieldByName("QTDE")->SetAsFloat(2);
    f.tbVendaItem->FieldByName("VL_UNIT")->SetAsFloat(10);
    f.tbVendaItem->FieldByName("VL_BRUTO")->SetAsFloat(20);
    f.tbVendaItem->FieldByName("VL_VENDIDO")->SetAsFloat(20);
    f.tbVendaItem->Post();
    f.ItemEmEdicao = false;
}
