// The settlement's receipt: the generator prepared for the instalment just settled and printed
// without being shown.

#include "core/Funcoes/FuncoesU.h"
#include "finance/cadReciboU.h"
#include "finance/payables/ReciboPagarRules.h"
#include "finance/payables/cadBaixaPagarU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

void TcadBaixaPagarF::Recibo()
{
    namespace P = ReciboPagarRules;
    if (Instalments.isEmpty()) return;
    // The edited instalment is the last of the selection.
    const int chave = Instalments.last().Chave;
    const P::TParcela p = P::Le(*db_, chave);
    const P::TCredor credor = P::Credor(*db_, p);
    TcadReciboF g(this, db_);
    g.IssuedByCompany = true;
    g.suiComboBox1->SetText(credor.Nome);
    if (OpenedFromEntryForm) g.CompanyCode = p.Empresa;
    QString texto = rtl::DateToStr(Now());
    if (!InputQuery(QStringLiteral("Recibo"), QStringLiteral("Data Recibo"), texto)) return;
    const rtl::TDateTime dia = rtl::StrToDate(texto.trimmed());
    g.SetDocumentKind(credor.Cnpj);
    g.MaskEdit1->SetText(FuncoesU::OnlyDigits(credor.Documento));
    g.suiEdit1->SetText(g.MaskEdit1->Text());
    g.Localidade(dia);
    g.suiEdit4->SetText(P::Referente(p));
    g.suiEdit3->SetText(P::Valor(p));
    if (!p.Aberta && !ChequesPagos.Rows.isEmpty())
        g.MemoCheques->Lines().SetText(P::Cheques(*db_, ChequesPagos.Rows).join(u'\n'));
    g.suiButton3Click(nullptr);
    // Only a receipt that reached the preview keeps its number on the instalment.
    if (OpenedFromEntryForm && g.Previewed) P::GravaNumero(*db_, chave, g.ReceiptNumber);
}
