// The drivers panel of the rental mode: the summary of the period in its text box, the totals
// line, and the overdue counters' clicks. PesqVendaMotoristas reads and writes the text.
#include "consoles/browser/PesqVendaMotoristas.h"
#include "consoles/browser/pesqVendaU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <QScrollBar>

void TpesqVendaF::CriaMotoristas()
{
    mmMotoristas = new TMemo(this);
    mmMotoristas->SetName(QStringLiteral("Memo1"));
    mmMotoristas->SetReadOnly(true);
    mmMotoristas->SetWordWrap(false);
    mmMotoristas->SetBounds(820, 438, 170, 74);
    lblTotaisMotoristas = new TLabel(this);
    lblTotaisMotoristas->SetName(QStringLiteral("suiPanel1"));
    lblTotaisMotoristas->SetCaption(QStringLiteral("Tot.Entregas: 0000 / Tot.Trocas: 0000 / Tot.Geral: 0000"));
    lblTotaisMotoristas->SetBounds(620, 628, 375, 18);
}

void TpesqVendaF::LigaContadores()
{
    lblEntregas->OnClick = [this](TObject*) { ContadorClick(false); };
    lblRetiradas->OnClick = [this](TObject*) { ContadorClick(true); };
}

void TpesqVendaF::QtdeTrocas()
{
    namespace L = PesqVendaLocacao;
    if (!mmMotoristas) return;
    mmMotoristas->Clear();
    L::TPeriodoMotoristas p;
    p.De = PesqVendaRules::DataCampo(edtPeriodoMot1->Text());
    p.Ate = PesqVendaRules::DataCampo(edtPeriodoMot2->Text());
    // An unreadable period leaves the box empty.
    if (!p.De.isValid() || !p.Ate.isValid()) return;
    p.Hoje = rbHoje->Checked();
    const rtl::TIniFile ini(ArquivoConfig());
    p.RetiradasSemTrocadas =
        ini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("RETIRADAS_SEM_TROCADAS"), QString()).trimmed() ==
        QLatin1String("SIM");
    L::TResumoMotoristas r;
    try {
        r = L::ResumoMotoristas(L::LeMotoristas(*db_, p));
    } catch (const std::exception& e) {
        const auto* x = dynamic_cast<const rtl::Exception*>(&e);
        MessageDlg(x ? x->Message() : QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    mmMotoristas->SetText(r.Linhas.join(QLatin1Char('\n')));
    lblTotaisMotoristas->SetCaption(r.Totais);
    mmMotoristas->verticalScrollBar()->setValue(0);
}

void TpesqVendaF::ContadorClick(bool retiradas)
{
    Filtros->DoContador(retiradas);
    ExecutaPesquisa();
}
