#pragma once
// The container of the rental details tests, as the browser hands its row to "Informações": item 1
// of the open sale 700 of customer 1, container 12 for 10 days at 200,00.

#include "services/stays/cadInformacoesRules.h"

namespace rentaldetails {

inline cadInformacoesRules::TLinhaNavegador BrowserRow(const QString& size = QStringLiteral("M"))
{
    cadInformacoesRules::TLinhaNavegador l;
    l.Referencia = 700;
    l.Item = 1;
    l.Cliente = 1;
    l.NomeRazao = QStringLiteral("CLIENTE UM");
    l.Servico = QStringLiteral("CAÇAMBA 12");
    l.ProdTamanho = size;
    l.Qtde = 1;
    l.BoOrcamento = QStringLiteral("S");
    l.DiasLocacao = QStringLiteral("10");
    l.VlVendido = rtl::Currency(200);
    return l;
}

} // namespace rentaldetails
