#include "consoles/reports/SalesReportsScreens.h"

#include "consoles/reports/FiltroAtividadesU.h"
#include "consoles/reports/FinanceirosScreens.h"
#include "consoles/reports/cadConfigJurosU.h"
#include "consoles/reports/cadReciboAvulsoU.h"
#include "consoles/reports/filVendaGrupoU.h"
#include "consoles/reports/relSenhaEtiquetaU.h"
#include "consoles/reports/relVendaPDVU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "core/SenhasUsuarioU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/RvdETQ.h"
#include "platform/vcl/Dialogs.h"

namespace SalesReportsScreens {

namespace {

void PreviewBadge(const QString& code, const QString& name)
{
    TrelSenhaEtiquetaF badge;
    badge.SetBadge(code, name);
    if (!badge.ShowPreview() && !badge.ErrorText().isEmpty()) MessageDlg(badge.ErrorText(), mtError, {mbOK});
}

// "Imprimir Senha": the logged-in user's badge, after a supervisor's approval; the label printer
// of the station for the Argox models, else the preview.
void PrintOwnBadge()
{
    auto& keypad = PrincipalHooks::Keypad();
    if (!dadosF || !keypad || keypad(QStringLiteral("SUPERVISOR"), QStringLiteral("IMPRIMIR SENHA"))) return;
    if (MessageDlg(QStringLiteral("Um novo crachá será emitido e o anterior deixará de valer. Continuar?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    dadosF->PositionEmpresa();
    TField* fantasia =
        dadosF->qryEmpresa->Active() ? dadosF->qryEmpresa->FindField(QStringLiteral("FANTASIA")) : nullptr;
    const QString name = dadosF->UserLogin + QStringLiteral(" - ") + (fantasia ? fantasia->AsString() : QString());
    const FuncoesU::TLabelSettings label =
        FuncoesU::ReadLabelSettings(FuncoesU::StationConfigFile(dadosF->WorkingFolder()));
    const QString code = SenhasUsuario::IssueBadgeCode(*dadosF->Dados, dadosF->UserCode);
    if (!SenhaEtiqueta::IsLabelModel(label.Impressora)) {
        PreviewBadge(code, name);
        return;
    }
    try {
        devices::TRvdETQ etq;
        etq.Modelo = devices::etqPPLA;
        etq.Porta = label.Porta;
        etq.Ativar();
        SenhaEtiqueta::PrintLabel(etq, label.Impressora, code, name, rtl::Date());
        etq.Desativar();
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

} // namespace

void RegisterScreens()
{
    ResumoVendasTela::RegisterScreens();
    PrincipalScreens::Register(QStringLiteral("TcadConfigJurosF"),
                               [](TprincipalF&) { TcadConfigJurosF::Execute(nullptr); });
    PrincipalScreens::Register(QStringLiteral("TrelSenhaEtiquetaF"), [](TprincipalF&) { PrintOwnBadge(); });
    SenhasUsuario::BadgePrinter() = PreviewBadge;
    FinanceirosScreens::RegisterScreens();
    FiltroAtividadesU::RegisterScreens();
    PrincipalScreens::Register(QStringLiteral("TcadReciboAvulsoU"), [](TprincipalF&) {
        TcadReciboAvulsoU form(nullptr);
        form.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TfilVendaGrupoF"), [](TprincipalF&) {
        TfilVendaGrupoContexto ctx;
        ctx.Db = dadosF->Dados;
        ctx.VeCusto = dadosF->SeesCost;
        ctx.LogAtividades = dadosF->ActivityLogOn;
        dadosF->PositionEmpresa();
        auto empresa = [](const char* column) {
            TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
            return f ? f->AsString() : QString();
        };
        ctx.Ramo = empresa("EMPRESA_RAMOATIVIDADE");
        ctx.Mesa = empresa("EMPRESA_MESA");
        ctx.PresetPedidos = TfilVendaGrupoF::PresetPedidosInstalacao();
        ctx.Hoje = QDate::currentDate();
        ctx.Logo = empresa("IMAGEM");
        TfilVendaGrupoF form(nullptr, ctx);
        form.ShowModal();
    });
}

} // namespace SalesReportsScreens
