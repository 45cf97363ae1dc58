// The document's print and send commands: "F8 - Imp.Venda" and its menu, the two-copy print,
// "Imprimir Nota Fiscal A1", and "F9 - Imp.Cupom" with the laundry's copies for the customer and
// for production, written as jobs for the queue program of the station's register. Layouts of
// later subsystems are reached through the registry and stay disabled until registered.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/CadVendaU.h"
#include "sales/relVendaNovoU.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QThread>

#include <memory>

namespace {

namespace P = CadVendaImpressaoRules;

void ImpNotice(const QString& text, TMsgDlgType type = mtInformation)
{
    MessageDlg(text, type, {mbOK}, QStringLiteral("ATENÇÃO"));
}

// Shown when PrincipalScreens::Open returns false.
const QString kNaoDisponivel = QStringLiteral("Esta impressão ainda não está disponível.");

} // namespace

// The layouts of the other subsystems, by the document and the company's settings.
QString TcadVendaF::LayoutImpVenda() const
{
    // The order of the tests decides. A rental invoice wins over the line of business, and a car
    // park over the logo setting.
    if (CampoTexto(tbClientes, "BO_LOCACAO") == QLatin1String("S")) return QStringLiteral("TrelFaturaLocacaoF");
    const QString business = RamoAtividade();
    if (business == QLatin1String("ESTACIONAMENTO")) return QStringLiteral("TrelEntradaVeiculosF");
    // A setting other than "N", an empty one included, ends the choice here. A HOTEL with the
    // setting empty gets TrelVendaMenorF, and reaches TrelVenda3F only with "N".
    if (CompanyText("EMPRESA_BO_SEMLOGO") != QLatin1String("N")) return QStringLiteral("TrelVendaMenorF");
    if (business == QLatin1String("HOTEL")) return QStringLiteral("TrelVenda3F");
    if (business == QStringLiteral("CAÇAMBAS A FAZER")) return QStringLiteral("TrelPersBrastemF");
    // An empty name tells btnImpVendaClick to print the screen's own A4 layout through ImprimeA4.
    return QString();
}

// Both menus belong to this form. btnImpVenda and mnuImprimirColunas are used here without being
// created, so they must exist before this runs.
void TcadVendaF::CreatePrintControls()
{
    suiPopupMenu3 = new TPopupMenu(this);
    ImprimirVendaem1via1 = suiPopupMenu3->Add(QStringLiteral("Imprimir Venda em &uma via"));
    relven = suiPopupMenu3->Add(QStringLiteral("Imprimir Venda em &duas Vias"));
    ImprimirVendaemduasVias2SemValor1 =
        suiPopupMenu3->Add(QStringLiteral("Imprimir Venda em duas Vias (2ª Sem Valor)"));
    MenuItem1 = suiPopupMenu3->Add(QStringLiteral("&Imprimir Carnê"));
    ImprimirPromissria1 = suiPopupMenu3->Add(QStringLiteral("Imprimir &Promissória"));
    ImprimirNotaAvulsta1 = suiPopupMenu3->Add(QStringLiteral("Imprimir Nota Fiscal A1"));
    ImprimirVendaem1via1->OnClick = [this](TObject* s) { ImprimirVendaem1via1Click(s); };
    relven->OnClick = [this](TObject* s) { relvenClick(s); };
    ImprimirVendaemduasVias2SemValor1->OnClick = [this](TObject* s) { ImprimirVendaemduasVias2SemValor1Click(s); };
    ImprimirNotaAvulsta1->OnClick = [this](TObject* s) { ImprimirNotaAvulsta1Click(s); };
    // The result of Open is not looked at: AtualizaMenuImpressao has greyed the item out if its
    // screen was unavailable when the menu opened.
    MenuItem1->OnClick = [](TObject*) { PrincipalScreens::Open(QStringLiteral("TrelCarneF"), *principalF); };
    ImprimirPromissria1->OnClick = [](TObject*) {
        PrincipalScreens::Open(QStringLiteral("TrelPromissoria2F"), *principalF);
    };
    mnuImprimirColunas->OnClick = [](TObject*) { PrincipalScreens::Open(QStringLiteral("TrelColunasF"), *principalF); };
    // Availability is asked again at each opening of the menu, so a screen registered after this
    // form was built is still offered.
    suiPopupMenu3->OnPopup = [this](TObject*) { AtualizaMenuImpressao(); };
    btnImpVenda->SetPopupMenu(suiPopupMenu3);

    // This menu is not attached to a button; btnImpCupomClick opens it at the mouse pointer for a
    // laundry.
    suiPopupMenu6 = new TPopupMenu(this);
    MenuItem3 = suiPopupMenu6->Add(QStringLiteral("&Imprimir via Cliente"));
    MenuItem4 = suiPopupMenu6->Add(QStringLiteral("Imprimir p/  Produção"));
    MenuItem3->OnClick = [this](TObject* s) { MenuItem3Click(s); };
    MenuItem4->OnClick = [this](TObject* s) { MenuItem4Click(s); };
}

void TcadVendaF::AtualizaMenuImpressao()
{
    // The layouts and dialogs of later subsystems are offered once registered.
    MenuItem1->SetEnabled(PrincipalScreens::Available(QStringLiteral("TrelCarneF")));
    ImprimirPromissria1->SetEnabled(PrincipalScreens::Available(QStringLiteral("TrelPromissoria2F")));
    mnuImprimirColunas->SetEnabled(PrincipalScreens::Available(QStringLiteral("TrelColunasF")));
    ImprimirNotaAvulsta1->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadNF_EmissorF")));
}

void TcadVendaF::btnImpVendaClick(TObject*)
{
    TTable* h = tbClientes;
    if (!h->Active() || h->IsEmpty()) return;
    const QString layout = LayoutImpVenda();
    // The rental invoice; the button stays enabled.
    if (layout == QLatin1String("TrelFaturaLocacaoF")) {
        if (!PrincipalScreens::Open(layout, *principalF)) ImpNotice(kNaoDisponivel);
        return;
    }
    // The parking ticket; the button stays disabled.
    btnImpVenda->SetEnabled(false);
    if (layout == QLatin1String("TrelEntradaVeiculosF")) {
        if (!PrincipalScreens::Open(layout, *principalF)) ImpNotice(kNaoDisponivel);
        return;
    }
    const QString caption = btnImpVenda->Caption();
    btnImpVenda->SetCaption(QStringLiteral("AGUARDE..."));
    // When values are hidden the button is not enabled again after printing; restore brings back
    // the caption alone.
    const bool hide = dadosF && dadosF->HideValues;
    auto restore = [&] {
        btnImpVenda->SetCaption(caption);
        btnImpVenda->SetEnabled(!hide);
    };
    try {
        if (!layout.isEmpty()) {
            if (!PrincipalScreens::Open(layout, *principalF)) ImpNotice(kNaoDisponivel);
        } else {
            ImprimeA4(false, false, true);
            // For a print asked for through the main window the button is left waiting: TimerClose
            // is started and restore is skipped.
            if (principalF && (principalF->ImprimirVenda || principalF->ImprimirDuasVias)) {
                TimerClose->SetEnabled(true);
                return;
            }
        }
    } catch (const std::exception& e) {
        // The button comes back before the message is shown, so the screen is usable again as soon
        // as the dialog closes.
        restore();
        const QString message = QString::fromUtf8(e.what());
        ImpNotice(message, mtError);
        // The log entry takes a prefix and capitals, while the dialog shows the message as it
        // came: "Sem papel" is logged as "IMPRIME VENDA - SEM PAPEL". Without dadosF the bare
        // message is logged.
        if (dadosF) dadosF->ScratchList = QStringList{QStringLiteral("IMPRIME VENDA - ") + message.toUpper()};
        P::GravaErroImpressao(dadosF ? dadosF->ScratchList : QStringList{message}, QDateTime::currentDateTime());
        return;
    }
    restore();
}

// The flags are, in order, two copies, second copy without values, and printing as F8 does. The
// menu commands pass false for the last, so they skip the odontogram and the supplier flag that F8
// sets.
void TcadVendaF::ImprimirVendaem1via1Click(TObject*) { ImprimeA4(false, false, false); }
void TcadVendaF::relvenClick(TObject*) { ImprimeA4(true, false, false); }
void TcadVendaF::ImprimirVendaemduasVias2SemValor1Click(TObject*) { ImprimeA4(true, true, false); }

void TcadVendaF::ImprimeDuasVias() { relvenClick(nullptr); }

// One routine serves F8, the menu and the calls marked daPesquisa. A preview that fails with an
// error text leaves by exception, which btnImpVendaClick catches to restore its button and write
// the log.
void TcadVendaF::ImprimeA4(bool duasVias, bool segundaSemValor, bool comoF8, bool daPesquisa)
{
    TTable* h = tbClientes;
    if (!h->Active() || h->IsEmpty()) return;
    TrelVendaNovoF rel(db_, duasVias);
    // The layout gets the company's columns as text, under their field names. With the query
    // closed or empty the map stays as the layout made it.
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        for (const QString& name : dadosF->qryEmpresa->FieldNames())
            rel.Empresa.insert(name, dadosF->qryEmpresa->FieldByName(name)->AsString());
    rel.Site = SiteFabricante();
    rel.UsuarioLogin = dadosF ? dadosF->UserLogin : QString();
    rel.JurosMes = P::JurosMes(*db_);
    const bool request = principalF && (principalF->ImprimirVenda || principalF->ImprimirDuasVias);
    rel.PrintRequest = request;
    const P::TBlocosVazios empty = P::BlocosVazios(h, duasVias);
    // An empty defect block is left out for F8 and for a single copy from daPesquisa; the menu's
    // prints keep it. An empty vehicle block is left out on every path.
    rel.SemBlocoDefeito = (comoF8 || (daPesquisa && !duasVias)) && empty.Defeito;
    rel.SemAgrupamento = daPesquisa && !duasVias && FuncoesU::SettingOn(QString::fromLatin1(kVendaA4SemAgrupamento));
    rel.SemBlocoVeiculo = empty.Veiculo;
    if (comoF8) {
        rel.FornecedorVisivel = !CampoTexto(h, "COD_FORNECEDOR").isEmpty();
        // The table is opened if needed and walked to its end, and it stays open afterwards.
        if (!tbOdontoGrama->Active()) tbOdontoGrama->Open();
        for (tbOdontoGrama->First(); !tbOdontoGrama->Eof(); tbOdontoGrama->Next())
            rel.DentesMarcados.insert(tbOdontoGrama->FieldByName(QStringLiteral("ODONTOGRAMA_DENTE"))->AsInteger());
    }
    rel.SegundaViaSemValor = segundaSemValor;
    if (request) timerhide->SetEnabled(true);
    // Recipient and subject are handed over through dadosF before the preview opens. The recipient
    // is cleared once the preview returns, so that a later report does not inherit this customer's
    // address. F8 keeps the address as stored, the other single-copy prints lower its case.
    if (!duasVias && dadosF) {
        const QString mail = CampoTexto(qryListaClientes, "EMAIL");
        dadosF->ReportEmailTo = comoF8 ? mail : mail.toLower();
        dadosF->ReportEmailSubject =
            P::AssuntoEmail(CampoTexto(h, "BO_ORCAMENTO"), CampoTexto(h, "NR_ORCAMENTO"), CampoTexto(h, "NF"));
    }
    rel.Abre(h->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger());
    const bool ok = rel.Preview();
    if (!duasVias && dadosF) dadosF->ReportEmailTo.clear();
    // A preview that returns false without an error text is no failure, and the routine simply
    // goes on.
    if (!ok && !rel.ErrorText().isEmpty()) throw rtl::Exception(rel.ErrorText());
    // A requested two-copy print starts the closing timer here. For a single copy under F8,
    // btnImpVendaClick starts it after this routine returns.
    if (duasVias && request) TimerClose->SetEnabled(true);
}

void TcadVendaF::ImprimirNotaAvulsta1Click(TObject*)
{
    // The paper invoice's number dialog belongs to the fiscal documents; it is offered once registered.
    if (!PrincipalScreens::Open(QStringLiteral("TcadNF_EmissorF"), *principalF)) ImpNotice(kNaoDisponivel);
}

int TcadVendaF::ProximoNumeroA1()
{
    // The next number is worked out from the document's present NF_EMISSOR, passed on as the field
    // holds it, null included.
    return P::ProximoNumeroA1(*db_, tbClientes->FieldByName(QStringLiteral("NF_EMISSOR"))->Value());
}

// ---- "F9 - Imp.Cupom" ---------------------------------------------------------------------------

bool TcadVendaF::GravaFila(const QString& tipo, const QString& soImprime)
{
    try {
        // The register is settled before a row is appended, so a failure here leaves nothing
        // pending in the queue table.
        const int caixa = P::FilaCaixa(dadosF ? dadosF->PrinterRegisterNumber : QString(),
                                       dadosF ? dadosF->RegisterNumber : QString());
        // The table is opened on demand and left open on return; the callers close it.
        if (!tbFila->Active()) tbFila->Open();
        tbFila->Append();
        tbFila->FieldByName(QStringLiteral("FILA_NOTAFISCAL"))
            ->SetValue(tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
        tbFila->FieldByName(QStringLiteral("FILA_TIPO"))->SetAsString(tipo);
        // FILA_SOIMPRIME is written only when the caller gives a text; otherwise the new row keeps
        // what it started with.
        if (!soImprime.isEmpty()) tbFila->FieldByName(QStringLiteral("FILA_SOIMPRIME"))->SetAsString(soImprime);
        tbFila->FieldByName(QStringLiteral("ECF_NRCAIXA"))->SetAsString(QString::number(caixa));
        tbFila->FieldByName(QStringLiteral("FILA_USUARIO"))->SetAsString(dadosF ? dadosF->UserLogin : QString());
        tbFila->Post();
        return true;
    } catch (const std::exception& e) {
        // The half-filled row is dropped so that the next job starts from a clean append. The user
        // is told here and the caller just gets false, so callers need no message of their own.
        if (tbFila->Active() && tbFila->State() != dsBrowse) tbFila->Cancel();
        ImpNotice(QStringLiteral("Não foi possível enviar a impressão para a fila: ") + QString::fromUtf8(e.what()),
                  mtError);
        return false;
    }
}

void TcadVendaF::btnImpCupomClick(TObject*)
{
    TTable* h = tbClientes;
    if (!h->Active() || h->IsEmpty()) return;
    // A laundry chooses between the customer's and the production copies in the menu, and the job
    // is written by MenuItem3Click or MenuItem4Click instead.
    if (RamoAtividade() == QLatin1String("LAVANDERIA")) {
        const QPoint at = QCursor::pos();
        suiPopupMenu6->Popup(at.x(), at.y());
        return;
    }
    const P::TFilaJob job =
        P::CupomJob(CampoTexto(h, "ENTRADA_SAIDA"), h->FieldByName(QStringLiteral("NF_EMISSOR"))->Value(),
                    CampoTexto(h, "STATUS_NOTA"));
    // CupomJob decides from the direction, the issuer's number and the status whether this
    // document gets a job at all; if not, the click ends silently.
    if (!job.Write) return;
    GravaFila(job.Tipo, job.SoImprime);
    tbFila->Close();
    btnImpCupom->SetEnabled(true);
}

void TcadVendaF::MenuItem3Click(TObject*)
{
    QString answer = QStringLiteral("2");
    if (!InputQuery(QStringLiteral("Quantidade de vias"), QStringLiteral("Qtde"), answer)) return;
    // Cancelling the question has already returned. Zero or a negative number passes, but the loop
    // then writes nothing.
    const int copies = rtl::StrToInt(answer.trimmed());
    for (int i = 0; i < copies; ++i) {
        // One job is written per copy, so an answer of 3 gives three rows of type "N". The table
        // is closed after each and opened again by GravaFila, and the first failure ends the run
        // with a single message.
        const bool ok = GravaFila(QStringLiteral("N"), QString());
        tbFila->Close();
        if (!ok) return;
    }
}

void TcadVendaF::MenuItem4Click(TObject*)
{
    QString answer = QStringLiteral("1");
    if (!InputQuery(QStringLiteral("Quantidade de vias"), QStringLiteral("Qtde"), answer)) return;
    const int copies = rtl::StrToInt(answer.trimmed());
    for (int i = 0; i < copies; ++i) {
        // A failure leaves the loop rather than the method, so the table is still closed below.
        // Unlike the customer's copies, these share one opening of the queue.
        if (!GravaFila(QStringLiteral("P"), QString())) break;
        // The pause follows each job written, the last one included: 3 copies hold the screen for
        // at least 750 ms.
        QThread::msleep(250);
    }
    tbFila->Close();
}
