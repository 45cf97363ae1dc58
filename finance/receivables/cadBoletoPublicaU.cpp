/*
 * Puts the selected instalments' boletos on a remote site, or takes them off it, from the
 * receivables console. HookConsole wires the console's menu items and button to Enviar and
 * Remover. Both read the grid selection, hand it to BoletoPublica with a freshly configured site,
 * show the returned warnings, then refilter the console and put the cursor back. RemoverPublicados
 * does the same removal for a list of codes without asking, and returns the codes that no longer
 * have anything published. All of them rely on the shared dadosF for the local database and the
 * remote connection.
 */
#include "finance/receivables/cadBoletoPublicaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "finance/receivables/BoletoPublicaSite.h"
#include "finance/receivables/ConsoleAcoes.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace cadBoletoPublicaU {

namespace P = BoletoPublica;

namespace {

// Dereferences dadosF unchecked, so the entry points test it before anything here runs.
TDatabase& Db() { return *dadosF->Dados; }

std::unique_ptr<P::TSite> NovoSite()
{
    // The shared ZConnection1 is configured first because the site object is built on that
    // connection.
    dadosF->ConfigureRemote(QStringLiteral("BoletosAdm"));
    return std::make_unique<P::TSiteRemoto>(*dadosF->ZConnection1, P::LoadSiteAccount());
}

// The FTP routines show their own failure; every other message is shown here.
void Mostrar(const QStringList& avisos)
{
    for (const QString& a : avisos)
        if (a != QLatin1String("Falha ao enviar o arquivo!") && a != QLatin1String("Falha ao remover o arquivo!"))
            ConsoleAcoes::Falha(a);
}

// Only the rows selected in the grid, as the listing shows them.
QList<P::TParcela> Selecionadas(TcadConsultaReceberF& c)
{
    QList<P::TParcela> out;
    TQuery* q = c.qryReceber;
    if (!q->Active() || q->IsEmpty()) return out;
    const int atual = q->RecNo();
    for (int r : c.suiDBGrid1->SelectedRows()) {
        // Grid rows count from 0 and RecNo from 1, so selected row 0 is record 1. Reading a row
        // moves the dataset's own cursor.
        q->SetRecNo(r + 1);
        P::TParcela p;
        p.RecCodigo = q->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
        // FindField gives null when the listing lacks the column; the amount then keeps its
        // default.
        if (TField* f = q->FindField(QStringLiteral("vl_divida"))) p.Divida = f->AsCurrency();
        if (TField* f = q->FindField(QStringLiteral("vl_recebido"))) p.Recebido = f->AsCurrency();
        if (p.RecCodigo > 0) out << p;
    }
    // Puts the cursor back where the user left it, since the loop moved it.
    q->SetRecNo(atual);
    return out;
}

// Returns 0 when there is no current row, which Reabrir takes as nothing to locate.
int Atual(TcadConsultaReceberF& c)
{
    TQuery* q = c.qryReceber;
    return q->Active() && !q->IsEmpty() ? q->FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger() : 0;
}

void Reabrir(TcadConsultaReceberF& c, int rec)
{
    c.Filtrar();
    if (rec > 0) c.qryReceber->Locate(QStringLiteral("REC_CODIGO"), rec);
}

// The "Boletos ADM" button's menu, kept with the console.
class TBoletosAdm : public QObject {
public:
    explicit TBoletosAdm(TcadConsultaReceberF& c) : QObject(&c), Menu(&c)
    {
        setObjectName(QStringLiteral("BoletosAdm"));
    }
    TPopupMenu Menu;
};

} // namespace

// Null until HookConsole has run on a console that has the button.
TPopupMenu* MenuBoletosAdm(TcadConsultaReceberF& c)
{
    // TBoletosAdm declares no Q_OBJECT, so findChild cannot tell it from another QObject by type;
    // the object name set in its constructor is what identifies it.
    auto* adm = c.findChild<TBoletosAdm*>(QStringLiteral("BoletosAdm"), Qt::FindDirectChildrenOnly);
    return adm ? &adm->Menu : nullptr;
}

bool Habilitado()
{
    const QString nome = FuncoesU::MiravSetting(QStringLiteral("BoletoAdmEmpresa")).trimmed();
    // An unset name must stop here: compared with a blank FANTASIA it would count as a match.
    if (nome.isEmpty() || !dadosF) return false;
    const QString fantasia =
        Db().QueryValue(QStringLiteral("SELECT FIRST 1 FANTASIA FROM EMPRESA")).toString().trimmed();
    // Case and outer spaces are ignored, so a setting of "loja um" matches a stored "LOJA UM ".
    return fantasia.compare(nome, Qt::CaseInsensitive) == 0;
}

void RegisterScreen()
{
    // Opened from the console only; the registration enables "Boleto p/ Administrador".
    PrincipalScreens::Register(QStringLiteral("TcadBoletoPublicaF"), [](TprincipalF&) {});
}

void HookConsole(TcadConsultaReceberF& c)
{
    const bool on = Habilitado();
    // Items are looked up by caption; a caption that is absent yields null and is skipped, so
    // renaming an item silently drops its wiring.
    if (TMenuItem* i = c.ItensMenu.value(QStringLiteral("Boleto p/ Administrador"))) i->SetVisible(on);
    if (TMenuItem* i = c.ItensMenu.value(QStringLiteral("Enviar (Atualizar)"))) {
        i->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+E")));
        i->OnClick = [&c](TObject*) { Enviar(c); };
    }
    if (TMenuItem* i = c.ItensMenu.value(QStringLiteral("Remover"))) {
        i->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+R")));
        i->OnClick = [&c](TObject*) { Remover(c); };
    }
    auto* botao = c.findChild<TButton*>(QStringLiteral("btnBoletosAdm"));
    if (!botao) return;
    botao->SetVisible(on);
    botao->SetEnabled(on);
    // Owned by the console as its QObject parent, so the menu pointer captured below stays valid
    // as long as the console does.
    auto* adm = new TBoletosAdm(c);
    TPopupMenu* menu = &adm->Menu;
    menu->Add(QString::fromUtf8("Não Upados"))->OnClick = [&c](TObject*) {
        c.NaoPublicados = true;
        c.Filtrar();
    };
    menu->Add(QString::fromUtf8("Status Recebimento  Inválido"))->OnClick = [&c](TObject*) {
        c.StatusInvalido = true;
        c.Filtrar();
    };
    botao->OnClick = [botao, menu](TObject*) {
        // Popup takes screen coordinates; this point is the button's lower left corner, so the
        // menu drops below it.
        const QPoint p = botao->mapToGlobal(QPoint(0, botao->height()));
        menu->Popup(p.x(), p.y());
    };
}

void Enviar(TcadConsultaReceberF& c)
{
    if (!dadosF) return;
    // Read before Filtrar runs the listing again, so the same instalment can be found afterwards.
    const int atual = Atual(c);
    int n = 0;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja enviar os boletos?"), mtConfirmation, {mbOK, mbCancel}) ==
        mrOk) {
        const QList<P::TParcela> linhas = Selecionadas(c);
        try {
            const std::unique_ptr<P::TSite> site = NovoSite();
            const P::TResultado r = P::Send(Db(), *site, linhas, P::LoadSiteAccount().Endereco);
            n = r.Contados;
            Mostrar(r.Avisos);
            // A failed upload ends the action at that row: no count, no reopening.
            if (r.Interrompido && r.Avisos.value(r.Avisos.size() - 1) == QLatin1String("Falha ao enviar o arquivo!"))
                return;
        } catch (const std::exception& e) {
            ConsoleAcoes::Falha(QString::fromUtf8(e.what()));
        }
    }
    Reabrir(c, atual);
    MessageDlg(P::SentMessage(n), mtInformation, {mbOK});
}

void Remover(TcadConsultaReceberF& c)
{
    if (!dadosF) return;
    const int atual = Atual(c);
    int n = 0;
    if (MessageDlg(QStringLiteral("Tem certeza que remover do administrador?"), mtConfirmation, {mbOK, mbCancel}) ==
        mrOk) {
        QList<int> recs;
        for (const P::TParcela& p : Selecionadas(c)) recs << p.RecCodigo;
        try {
            const std::unique_ptr<P::TSite> site = NovoSite();
            const P::TResultado r = P::Remove(Db(), *site, recs);
            n = r.Contados;
            Mostrar(r.Avisos);
        } catch (const std::exception& e) {
            ConsoleAcoes::Falha(QString::fromUtf8(e.what()));
        }
    }
    Reabrir(c, atual);
    MessageDlg(P::RemovedMessage(n), mtInformation, {mbOK});
}

// Returns the codes the caller may go on with: those with nothing published, and those whose
// published rows were all removed. When the feature is off, the list comes back unchanged.
QList<int> RemoverPublicados(const QList<int>& recCodigos)
{
    QStringList avisos;
    if (!dadosF || !Habilitado()) return recCodigos;
    QList<int> livres;
    std::unique_ptr<P::TSite> site;
    for (int rec : recCodigos) {
        QList<int> publicados;
        TQuery q(&Db());
        // Finds the published rows among the instalment itself and those sharing its
        // BOLETO_CODIGO. With a null BOLETO_CODIGO the subquery matches nothing, so only the
        // instalment's own row can qualify.
        q.SQL.SetText(QStringLiteral(
            "SELECT r.REC_CODIGO FROM RECEBER r WHERE r.RECEBER_UPLOAD = 'SIM' AND (r.REC_CODIGO = :pRec "
            "OR r.BOLETO_CODIGO = (SELECT x.BOLETO_CODIGO FROM RECEBER x WHERE x.REC_CODIGO = :pRec))"));
        q.ParamByName(QStringLiteral("pRec")).SetAsInteger(rec);
        q.Open();
        for (; !q.Eof(); q.Next()) publicados << q.Fields(0)->AsInteger();
        q.Close();
        if (publicados.isEmpty()) {
            livres << rec;
            continue;
        }
        try {
            // Created at the first published code and reused, so a list with nothing published
            // never touches the remote connection.
            if (!site) site = NovoSite();
            const P::TResultado r = P::Remove(Db(), *site, publicados);
            avisos << r.Avisos;
            // Every published row of the boleto must go. If code 10 shares its boleto with 11 and
            // 12, all published, a count of 3 frees 10, while a count of 2 holds it back.
            if (r.Contados == publicados.size()) livres << rec;
        } catch (const std::exception& e) {
            // A failure holds back only this code; the loop carries on, and the warnings are shown
            // together at the end.
            avisos << QString::fromUtf8(e.what());
        }
    }
    Mostrar(avisos);
    return livres;
}

} // namespace cadBoletoPublicaU
