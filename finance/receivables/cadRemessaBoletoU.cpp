/*
 * Builds the remittance page inside the console's tab and runs four jobs for the chosen account:
 * boleto files out and back, and automatic debit files out and back. HookConsole creates the page,
 * ties two row menu entries to it and calls Mostrar, which ends in Atualizar, the one place that
 * sets the counters and enables the send and pending-filter buttons. Each job reads the account
 * through Conta, does its risky part inside Tentar and calls Atualizar again after its work. The
 * returns and filters also set fields of the console and then call its Filtrar, so the list
 * follows what the page did.
 */
#include "finance/receivables/cadRemessaBoletoU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalServicesRules.h"
#include "core/principalU.h"
#include "finance/receivables/BoletoGrava.h"
#include "finance/receivables/BoletoRemessa.h"
#include "finance/receivables/BoletoRetorno.h"
#include "finance/receivables/ConsoleAcoes.h"
#include "finance/receivables/DebitoGrava.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using rtl::TDateTime;

namespace cadRemessaBoletoU {

namespace {

using ConsoleAcoes::Falha;
using ConsoleAcoes::Selecionadas;

TButton* Botao(QWidget* p, const char* nome, const QString& texto, int x, int y, int w)
{
    return ConsoleAcoes::Botao(p, nome, texto, x, y, w, 28);
}

// Dereferences dadosF without a test. Callers check it first or hold a Conta() above 0, which is
// possible only if dadosF existed when the constructor filled Codigos.
TDatabase& Db() { return *dadosF->Dados; }

// "config.ini" of the program's folder.
rtl::TIniFile Config()
{
    // Without the data module the current folder stands in for the working folder. Each call opens
    // its own TIniFile, so no caller holds one open across a dialog.
    return rtl::TIniFile(
        QDir(dadosF ? dadosF->WorkingFolder() : QDir::currentPath()).filePath(QStringLiteral("config.ini")));
}


// Runs f and returns true if it came back normally. A std::exception has its text read as UTF-8,
// goes to Falha and becomes false; what f did before the throw is not undone here.
template <typename F> bool Tentar(F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Falha(QString::fromUtf8(e.what()));
    }
    return false;
}


QString Remessas(const QString& sub, const BoletoGrava::TConta& a)
{
    return win::MapFolder(QStringLiteral("c:\\remessa\\") + sub + a.Agencia + QLatin1Char('-') + a.AgenciaDigito +
                          QLatin1Char('-') + a.Conta + QLatin1Char('-') + a.ContaDigito + QLatin1Char('\\'));
}

TLabel* Rotulo(QWidget* p, const QString& texto, int x, int y, int w)
{
    auto* l = new TLabel(p);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 18);
    return l;
}
TCheckBox* Caixa(QWidget* p, const char* nome, const QString& texto, int x, int y, int w)
{
    auto* b = new TCheckBox(p);
    b->SetName(QLatin1String(nome));
    b->SetCaption(texto);
    b->SetBounds(x, y, w, 22);
    return b;
}

} // namespace

// The tab is the QObject parent, so the page object is deleted with it, while c_ is a plain
// reference and the console has to outlive the page. Handlers are attached after all controls
// exist, because they read several of them.
TPagina::TPagina(TcadConsultaReceberF& c) : QObject(c.tsRemessa), c_(c)
{
    // PaginaDe finds the page by exactly this name; change both together.
    setObjectName(QStringLiteral("RemessaBoletoPagina"));
    QWidget* p = c.tsRemessa;
    // The console's stand-ins give way to the page.
    for (const char* n : {"btnGerarRemessa", "btnRetorno", "btnFiltrarSelecionadas"})
        if (auto* w = p->findChild<QWidget*>(QLatin1String(n))) w->hide();
    Rotulo(p, QStringLiteral("Conta"), 8, 8, 390);
    cbxContas = new TComboBox(p);
    cbxContas->SetName(QStringLiteral("cbxContas"));
    cbxContas->SetStyle(csDropDownList);
    cbxContas->SetBounds(8, 26, 396, 24);
    rgLayout = new TRadioGroup(p);
    rgLayout->SetName(QStringLiteral("rgLayout"));
    rgLayout->SetCaption(QStringLiteral(" Layout Banco "));
    rgLayout->Items().Add(QStringLiteral("CNAB240"));
    rgLayout->Items().Add(QStringLiteral("CNAB400"));
    rgLayout->SetColumns(2);
    rgLayout->SetBounds(8, 56, 396, 46);
    // CNAB400 is the default. It is set before OnClick is attached, so building the page cannot
    // write a layout to the ini file.
    rgLayout->SetItemIndex(1);
    btnGerarRemessa = Botao(p, "btnGerarRemessaBoleto", QStringLiteral("&Gerar Remessa"), 8, 110, 190);
    btnRetorno = Botao(p, "btnImportarRetorno", QStringLiteral("I&mportar Retorno"), 212, 110, 190);
    cbProtesto = Caixa(p, "cbProtesto", QStringLiteral("Remessa com protesto"), 8, 144, 190);
    cbReimportacao = Caixa(p, "cbReimportacao", QString::fromUtf8("Reimportação Retorno"), 212, 144, 190);
    btnFiltrarRemessa =
        Botao(p, "btnFiltrarRemessa", QString::fromUtf8("Filtrar Contas de Remessa à Enviar"), 8, 172, 394);
    lblBoletos = Rotulo(p, BoletoRemessa::CounterText(0), 8, 206, 394);
    btnFiltrarSelecionadas =
        Botao(p, "btnFiltrarSelecionadasPagina", QStringLiteral("Filtrar Selecionadas"), 8, 232, 394);

    Rotulo(p, QString::fromUtf8("Débito Automático"), 8, 300, 390);
    btnGerarRemessaDeb = Botao(p, "btnGerarRemessaDeb", QStringLiteral("&Gerar Remessa"), 8, 322, 190);
    btnRetornoDeb = Botao(p, "btnRetornoDeb", QStringLiteral("I&mportar Retorno"), 212, 322, 190);
    cbReimportacaoDeb = Caixa(p, "cbReimportacaoDeb", QString::fromUtf8("Reimportação Retorno"), 212, 356, 190);
    btnFiltrarRemessaDeb =
        Botao(p, "btnFiltrarRemessaDeb", QString::fromUtf8("Filtrar Contas de Remessa à Enviar"), 8, 384, 394);
    lblDebitos = Rotulo(p, DebitoGrava::CounterText(0), 8, 418, 394);

    // Replaceable, and may be emptied: every use tests it before calling.
    Abrir = [](const QString& f, int showCmd) {
        win::ShellExecute(QStringLiteral("open"), f, QString(), QString(), showCmd);
    };
    cbxContas->OnChange = [this](TObject*) { Atualizar(); };
    // The layout is kept per account: code 7 writes the key LAYOUT7. With no account chosen, a
    // click changes the screen only.
    rgLayout->OnClick = [this](TObject*) {
        if (Conta() <= 0) return;
        Config().WriteString(QStringLiteral("BOLETO"), QStringLiteral("LAYOUT") + QString::number(Conta()),
                             rgLayout->ItemIndex() == 0 ? QStringLiteral("CNAB240") : QStringLiteral("CNAB400"));
    };
    btnGerarRemessa->OnClick = [this](TObject*) { GerarRemessa(); };
    btnRetorno->OnClick = [this](TObject*) { ImportarRetorno(); };
    btnGerarRemessaDeb->OnClick = [this](TObject*) { GerarRemessaDebito(); };
    btnRetornoDeb->OnClick = [this](TObject*) { ImportarRetornoDebito(); };
    btnFiltrarSelecionadas->OnClick = [this](TObject*) { FiltrarSelecionadas(); };
    btnFiltrarRemessa->OnClick = [this](TObject*) {
        c_.RemessaPendente = true;
        c_.ContaRemessa = Conta();
        c_.ZerarFiltro();
        c_.RemessaPendente = true;
        c_.Filtrar();
    };
    // The flag is set between ZerarFiltro and Filtrar. No account is passed along, matching the
    // debit counter in Atualizar, which is not limited to one account either.
    btnFiltrarRemessaDeb->OnClick = [this](TObject*) {
        c_.ZerarFiltro();
        c_.DebitoPendente = true;
        c_.Filtrar();
    };

    // Item text and code are appended in the same pass and in the same order. Conta() depends on
    // that, so sorting or skipping on one side alone would send files for the wrong account.
    if (dadosF)
        for (int codigo : BoletoGrava::BoletoAccounts(Db())) {
            const BoletoGrava::TConta a = BoletoGrava::LoadAccount(Db(), codigo);
            cbxContas->Items().Add(a.Banco + QString::fromUtf8(" - AG.:") + a.Agencia + QString::fromUtf8(" DÍG.:") +
                                   a.AgenciaDigito + QStringLiteral(" CONTA:") + a.Conta + QString::fromUtf8(" DÍG.:") +
                                   a.ContaDigito);
            Codigos << codigo;
        }
}

int TPagina::Conta() const
{
    const int i = cbxContas->ItemIndex();
    // Index -1, meaning nothing chosen, and an index past the list both give 0, which callers
    // treat as no account.
    return i >= 0 && i < Codigos.size() ? Codigos.at(i) : 0;
}

// This text is also the ini key under CAMINHO_RETORNO. Changing how the constructor composes the
// item text would lose the return folders already remembered.
QString TPagina::ContaTexto() const { return cbxContas->Text(); }

void TPagina::Atualizar()
{
    // Enter and Esc move between the controls again.
    if (dadosF) dadosF->KeepEnterKey = false;
    // With no account the key read is plain LAYOUT. A missing or unknown value selects CNAB400;
    // only CNAB240, in either case and with spaces around it, selects the first option.
    const int conta = Conta();
    const QString layout = Config().ReadString(
        QStringLiteral("BOLETO"), QStringLiteral("LAYOUT") + (conta > 0 ? QString::number(conta) : QString()), {});
    // Set without writing it back.
    auto click = rgLayout->OnClick;
    rgLayout->OnClick = nullptr;
    rgLayout->SetItemIndex(layout.trimmed().toUpper() == QLatin1String("CNAB240") ? 0 : 1);
    rgLayout->OnClick = click;
    // Without the data module the layout is still shown, but counters and buttons keep their
    // previous state.
    if (!dadosF) return;
    const int boletos = conta > 0 ? int(BoletoRemessa::Pending(Db(), conta).size()) : 0;
    lblBoletos->SetCaption(BoletoRemessa::CounterText(boletos));
    btnGerarRemessa->SetEnabled(boletos > 0);
    btnFiltrarRemessa->SetEnabled(boletos > 0);
    // Counts instalments marked for debit, not yet sent, not received and not deleted. A null
    // remittance counts as unsent and a null BO_RECEBIDA as unpaid. The LEFT JOIN keeps
    // instalments that have no sale, since their v.EXCLUIDO is null as well.
    const int debitos =
        int(Db().QueryValue(QStringLiteral("SELECT COUNT(*) FROM RECEBER r LEFT JOIN VENDA v ON v.NOTA_FISCAL = "
                                           "r.NOTA_FISCAL WHERE r.REC_DEBAUTO = 1 AND "
                                           "COALESCE(r.REC_DEBAUTO_REMESSA, 0) = 0 AND r.USUARIO_EXCLUIU IS NULL "
                                           "AND COALESCE(r.BO_RECEBIDA, 'N') <> 'S' AND v.EXCLUIDO IS NULL"))
                .toInt());
    lblDebitos->SetCaption(DebitoGrava::CounterText(debitos));
    // Generating needs an account for the file, while filtering works without one.
    btnGerarRemessaDeb->SetEnabled(debitos > 0 && conta > 0);
    btnFiltrarRemessaDeb->SetEnabled(debitos > 0);
}

void TPagina::Mostrar()
{
    // A single account is chosen for the user; with two or more the choice stays open, and
    // Atualizar then shows zero boletos and disables generation.
    if (cbxContas->ItemIndex() < 0 && Codigos.size() == 1) cbxContas->SetItemIndex(0);
    Atualizar();
}

void TPagina::GerarRemessa()
{
    const int conta = Conta();
    if (conta <= 0 || !dadosF) return;
    // The next sequence is only a suggestion that the user may overwrite. Cancelling or leaving it
    // blank ends here, before anything is generated.
    QString numero = QString::number(BoletoRemessa::NextSequence(Db(), conta));
    if (!InputQuery(QStringLiteral("Número Sequencial Remessa "), QStringLiteral("Numero"), numero) ||
        numero.trimmed().isEmpty())
        return;
    // Declared outside the lambda so the folder can be opened afterwards. It stays empty if the
    // number is rejected, but once set the folder opens even when Generate throws.
    QString pasta;
    Tentar([&] {
        bool ok = false;
        BoletoRemessa::TOpcoes o;
        o.Numero = numero.trimmed().toInt(&ok);
        // Thrown so that Tentar reports it: " 12 " passes as 12, "12a" ends up as the message.
        if (!ok) throw rtl::Exception(QString::fromUtf8("'%1' não é um número válido").arg(numero.trimmed()));
        o.Protesto = cbProtesto->Checked();
        // Taken from the radio group as it stands on screen, not read again from the ini file.
        o.Layout = rgLayout->ItemIndex() == 0 ? rvd::c240 : rvd::c400;
        o.Pasta = pasta = Remessas(QString(), BoletoGrava::LoadAccount(Db(), conta));
        o.CepPadrao = FuncoesU::MiravSetting(QStringLiteral("BoletoCepPadrao"));
        o.CepGenerico = FuncoesU::MiravSetting(QStringLiteral("BoletoCepGenerico"));
        rvd::TRvdBoleto boleto;
        BoletoRemessa::Generate(Db(), boleto, conta, o);
    });
    if (!pasta.isEmpty() && Abrir) Abrir(pasta, win::SW_SHOWNORMAL);
    Atualizar();
}

void TPagina::ImportarRetorno()
{
    const int conta = Conta();
    if (conta <= 0) {
        MessageDlg(QString::fromUtf8("Favor selecionar de qual banco selecionou o retorno!"), mtInformation, {mbOK});
        return;
    }
    TOpenDialog d;
    d.Filter = cbReimportacao->Checked() ? QStringLiteral("Arquivo de Retorno|*.bak")
                                         : QStringLiteral("Arquivo de Retorno|*.ret;*.crt;*.txt");
    d.InitialDir = Config().ReadString(QStringLiteral("CAMINHO_RETORNO"), ContaTexto(), {});
    if (!d.Execute()) {
        MessageDlg(QString::fromUtf8("Importação abortada!"), mtInformation, {mbOK});
        return;
    }
    // Saved before the import, so the folder is remembered even if the file is refused or fails.
    Config().WriteString(QStringLiteral("CAMINHO_RETORNO"), ContaTexto(), QFileInfo(d.FileName).absolutePath());
    // The same file again settles nothing new and would post its credits once more: only on purpose.
    const QString nome = DebitoGrava::RecordedName(d.FileName);
    // Matches by recorded name, not by content: one RECEBER row with that name is enough to stop
    // the import.
    if (!cbReimportacao->Checked() &&
        Db().QueryValue(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE ARQUIVORETORNO = ?"), {nome}).toInt() > 0) {
        MessageDlg(QString::fromUtf8("Arquivo já importado! Para importar de novo, marque \"Reimportação Retorno\"."),
                   mtInformation, {mbOK});
        return;
    }
    win::MapFolder(QStringLiteral("c:\\retorno\\"));
    // Lives outside the lambda because the closing message reads its counts.
    BoletoRetorno::TResultado resultado;
    bool ok = Tentar([&] {
        rvd::TRvdBoleto boleto;
        BoletoRetorno::TAmbiente amb;
        amb.Usuario = dadosF->UserCode;
        // The company row is positioned before its field is read; if the field does not exist,
        // amb.Ramo keeps its default.
        dadosF->PositionEmpresa();
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_RAMOATIVIDADE")))
            amb.Ramo = f->AsString().trimmed();
        resultado = BoletoRetorno::ImportFile(Db(), boleto, d.FileName, conta,
                                              win::MapFolder(QStringLiteral("c:\\Rivurudi\\")), amb);
    });
    // After a failure neither the report nor the console's filter is touched.
    if (!ok) return;
    // In the message that follows, the number of titles is the number of report lines containing
    // "SITUAÇÃO:".
    if (Abrir) Abrir(win::MapPath(QStringLiteral("c:\\Rivurudi\\RETORNO.TXT")), win::SW_SHOWMINIMIZED);
    // What the import did, on the screen too: the report file opens minimised, where it opens at all.
    MessageDlg(QString::fromUtf8("Retorno %1 importado: %2 título(s), %3 liquidado(s).")
                   .arg(nome)
                   .arg(resultado.Relatorio.filter(QString::fromUtf8("SITUAÇÃO:")).size())
                   .arg(resultado.Liquidados),
               mtInformation, {mbOK});
    // Shows the received instalments of this file. ZerarFiltro comes first and the new criteria
    // after it, so that they are in place when Filtrar runs.
    c_.ContaRetorno = conta;
    c_.PageControl1->SetActivePage(c_.tsFiltro);
    c_.ZerarFiltro();
    c_.cbItem[ConsultaReceberRules::Recebidas]->SetChecked(true);
    c_.edtArquivoRetorno->SetText(DebitoGrava::RecordedName(d.FileName));
    c_.CampoOrdem = QStringLiteral("REC_NRBOLETO");
    c_.Filtrar();
    Atualizar();
}

void TPagina::GerarRemessaDebito()
{
    const int conta = Conta();
    if (conta <= 0 || !dadosF) return;
    // Warns once for each pending debit without identification, but does not stop the remittance.
    for (const DebitoGrava::TPendente& p : DebitoGrava::Pending(Db(), conta))
        if (p.Identificacao.isEmpty()) MessageDlg(DebitoGrava::MissingIdentification(p.Nome), mtInformation, {mbOK});
    // Last debit sequence plus one: 41 suggests 42, and a null sequence suggests 1. It is separate
    // from the number BoletoRemessa::NextSequence suggests for boletos.
    QString numero = QString::number(
        Db().QueryValue(
                QStringLiteral(
                    "SELECT COALESCE(BOLETO_SEQUENCIA_DEB, 0) + 1 FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = ?"),
                {conta})
            .toInt());
    if (!InputQuery(QStringLiteral("Número Sequencial Remessa "), QStringLiteral("Numero"), numero) ||
        numero.trimmed().isEmpty())
        return;
    QString pasta;
    const bool ok = Tentar([&] {
        DebitoGrava::TRemessa r;
        bool n = false;
        r.Numero = numero.trimmed().toInt(&n);
        if (!n) throw rtl::Exception(QString::fromUtf8("'%1' não é um número válido").arg(numero.trimmed()));
        r.Pasta = pasta = Remessas(QStringLiteral("deb_automatico\\"), BoletoGrava::LoadAccount(Db(), conta));
        r.Empresa = Db().QueryValue(QStringLiteral("SELECT FIRST 1 RAZAO_SOCIAL FROM EMPRESA")).toString();
        r.Agora = rtl::Now();
        rvd::TRvdDebitoAutomatico debito;
        DebitoGrava::Generate(Db(), debito, conta, r, nullptr);
    });
    if (!pasta.isEmpty() && Abrir) Abrir(pasta, win::SW_SHOWNORMAL);
    Atualizar();
    // The folder and the counters are handled for failures too; the list refresh and the success
    // message are for a finished remittance only.
    if (!ok) return;
    c_.Filtrar();
    MessageDlg(QStringLiteral("Remessa gerada com sucesso!"), mtInformation, {mbOK});
}

void TPagina::ImportarRetornoDebito()
{
    const int conta = Conta();
    if (conta <= 0) {
        MessageDlg(QString::fromUtf8("Favor selecionar de qual banco selecionou o retorno!"), mtInformation, {mbOK});
        return;
    }
    TOpenDialog d;
    d.Filter = cbReimportacaoDeb->Checked() ? QStringLiteral("Arquivo de Retorno|*.bak")
                                            : QStringLiteral("Arquivo de Retorno|*.ret;*.crt");
    d.InitialDir = Config().ReadString(QStringLiteral("CAMINHO_RETORNO"), ContaTexto(), {});
    if (!d.Execute()) {
        MessageDlg(QString::fromUtf8("Importação abortada!"), mtInformation, {mbOK});
        return;
    }
    Config().WriteString(QStringLiteral("CAMINHO_RETORNO"), ContaTexto(), QFileInfo(d.FileName).absolutePath());
    // Taken before the rename below, so the settlement and the filter both use the name the file
    // had when chosen.
    const QString nome = DebitoGrava::RecordedName(d.FileName);
    // Folder and file name must be set before LerRetorno, and SettleReturn works on what was read.
    // A failure returns before the rename, leaving the file under its own name to be picked again.
    if (!Tentar([&] {
            rvd::TRvdDebitoAutomatico debito;
            debito.DirArqRetorno = QFileInfo(d.FileName).absolutePath();
            debito.NomeArqRetorno = QFileInfo(d.FileName).fileName();
            debito.LerRetorno();
            DebitoGrava::SettleReturn(Db(), debito, conta, nome);
        }))
        return;
    // Cutting four characters assumes a dot and three letters, as in the dialog's filters: ABC.ret
    // becomes ABC.bak, which the reimport filter lists. A file that is already .bak keeps its
    // name.
    if (QFile::exists(d.FileName) && !d.FileName.endsWith(QLatin1String(".bak"), Qt::CaseInsensitive))
        QFile::rename(d.FileName, d.FileName.left(d.FileName.size() - 4) + QStringLiteral(".bak"));
    c_.PageControl1->SetActivePage(c_.tsFiltro);
    c_.ZerarFiltro();
    c_.cbItem[ConsultaReceberRules::Recebidas]->SetChecked(true);
    c_.edtArquivoRetorno->SetText(nome);
    c_.CampoOrdem = QStringLiteral("REC_NRBOLETO");
    c_.Filtrar();
    Atualizar();
}

void TPagina::FiltrarSelecionadas()
{
    if (!c_.qryReceber->Active()) return;
    const QList<int> chaves = Selecionadas(c_);
    // An empty selection leaves the current filter as it is instead of filtering down to nothing.
    if (chaves.isEmpty()) return;
    c_.CondicaoLivre = chaves;
    c_.Filtrar();
}

// Marks the selected instalments for automatic debit or takes them out. Taking out also clears the
// remittance number and date, so an instalment marked again later counts as unsent in Atualizar.
void TPagina::ColocarDebito(bool colocar)
{
    const QList<int> chaves = Selecionadas(c_);
    if (chaves.isEmpty() || !dadosF) return;
    Tentar([&] {
        // One transaction covers the whole selection: an exception on any row leaves the block
        // before Commit.
        TTransactionGuard guard(&Db(), colocar ? QStringLiteral("parcelas no débito automático")
                                               : QStringLiteral("parcelas fora do débito automático"));
        for (int rec : chaves)
            if (colocar) {
                MoneyRows::TRowsOf row{MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec};
                // Restricts marking to rows whose remittance is null or zero, so an instalment
                // already sent is not changed.
                row.IfNoneOrZero = "REC_DEBAUTO_REMESSA";
                MoneyRows::Change(Db(), row, MoneyRows::TColumns().Set("REC_DEBAUTO", 1));
            } else
                MoneyRows::Change(Db(), {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec},
                                  MoneyRows::TColumns()
                                      .Set("REC_DEBAUTO", 0)
                                      .Set("REC_DEBAUTO_REMESSA", QVariant())
                                      .Set("REC_DEBAUTO_DTREMESSA", QVariant()));
        guard.Commit();
    });
    c_.Filtrar();
    Atualizar();
}

void RegisterScreen()
{
    // The callback is empty because the work of the debit entries is attached to the row menu in
    // HookConsole.
    PrincipalScreens::Register(QStringLiteral("TcadDebitoAutomaticoF"), [](TprincipalF&) {});
}

// Call once per console, since each call builds another set of controls on the tab. A menu entry
// that is absent gives a null pointer and is skipped.
TPagina& HookConsole(TcadConsultaReceberF& c)
{
    auto* p = new TPagina(c);
    if (TMenuItem* i = c.ItensMenu.value(QString::fromUtf8("Colocar Parcela no Débito Aut.")))
        i->OnClick = [p](TObject*) { p->ColocarDebito(true); };
    if (TMenuItem* i = c.ItensMenu.value(QString::fromUtf8("Retirar Parcela do Débito Aut.")))
        i->OnClick = [p](TObject*) { p->ColocarDebito(false); };
    p->Mostrar();
    return *p;
}

TPagina* PaginaDe(TcadConsultaReceberF& c)
{
    return c.tsRemessa->findChild<TPagina*>(QStringLiteral("RemessaBoletoPagina"));
}

// Does nothing for a console that has no page yet, so callers need not check first.
void AtualizarPagina(TcadConsultaReceberF& c)
{
    if (TPagina* p = PaginaDe(c)) p->Atualizar();
}

} // namespace cadRemessaBoletoU
