/*
 * Keeps the main window's menu, icons, access rights and price-check text formats as fixed tables
 * and functions that touch no controls. Control names are the keys that tie the tables together:
 * BuildEntries defines the menu entries, SubMenus and LoggedOffEntries refer to them by name, and
 * RightsTable starts from the whole list and then narrows single entries. The user's permissions
 * come in through a column reader, so the rules hold no database access of their own. The tables
 * are built on first use and then stay unchanged.
 */
#include "core/principalRules.h"

#include "platform/rtl/SysUtils.h"

namespace PrincipalRules {

namespace {

// Makes one row of the table. The defaults mean that the entry opens no panel and carries no
// permission or request text. The captions come as QString since they hold accents; the other
// names are read as Latin-1 and should stay plain ASCII.
TMenuEntry E(const char* name, const char* panel, const QString& caption, const char* screen, const char* opens = "",
             const char* permission = "", const QString& request = QString())
{
    return {QString::fromLatin1(name),  QString::fromLatin1(panel),      caption, QString::fromLatin1(screen),
            QString::fromLatin1(opens), QString::fromLatin1(permission), request};
}

// A row either names a screen or, in the ">>" entries, a panel to open; a few have neither. Names
// must be unique, because FindEntry and the rights are keyed by them, while a screen may occur
// twice: suiButton34 and suiButton40 both name TcadVendaF.
std::vector<TMenuEntry> BuildEntries()
{
    const char* m = "suiPanel1";
    // The rows with a permission column are the same ones RightsTable passes to restrictedUnless,
    // with the same column, so change both places together. For example, suiButton17 has RECEBER
    // here and there.
    return {
        E("suiButton3", m, QStringLiteral("&A - Dados da Empresa"), "TCadEmpresaF", "", "SUPERVISOR",
          QStringLiteral("DADOS DA EMPRESA")),
        E("suiButton1", m, QStringLiteral("&B - Clientes/Fornec.>>"), "", "suiPanel11"),
        E("suiButton25", m, QStringLiteral("&C - Funcionários           "), "TCadFuncionariosF"),
        E("suiButton11", m, QStringLiteral("&D - Produtos             >>"), "", "suiPanel4", "PRODUTOS",
          QStringLiteral("CADASTRO DE PRODUTOS")),
        E("suiButton9", m, QStringLiteral("&E - Consulta Produto   "), "TConsultaPrecoF"),
        E("suiButton6", m, QStringLiteral("&F - Caixa                    >>"), "", "suiPanel12", "CAIXA",
          QStringLiteral("CAIXA")),
        E("suiButton29", m, QStringLiteral("&G - Transporte         >>"), "", "suiPanel10"),
        E("suiButton8", m, QStringLiteral(" &H - Venda                 >> "), "", "suiPanel9"),
        E("suiButton24", m, QStringLiteral("   &I - O.S.                      >>  "), "", "suiPanel8"),
        E("suiButton4", m, QStringLiteral("   &J - Receber              >>  "), "", "suiPanel3"),
        E("suiButton5", m, QStringLiteral("&K - Pagar                      "), "TcadConsultaPagarF"),
        E("suiButton14", m, QStringLiteral("&L - Cheques                 "), "TcadChequesF"),
        E("suiButton13", m, QStringLiteral("&M - Relatórios           >>"), "", "suiPanel5"),
        E("suiButton26", m, QStringLiteral("&N - Usuários                   "), "TCadUsuariosF"),

        E("suiButton17", "suiPanel3", QStringLiteral("Receber"), "TcadConsultaReceberF", "", "RECEBER",
          QStringLiteral("CONTAS A RECEBER")),
        E("suiButton18", "suiPanel3", QStringLiteral("Configurar Juros"), "TcadConfigJurosF"),
        E("FlatButton4", "suiPanel3", QStringLiteral("Formas de Pgto"), "TcadFormasPgtoVendaF"),
        E("FlatButton10", "suiPanel3", QStringLiteral("Comissão Diferenciada"), "TcadComissaoDiferenciadaF"),
        E("FlatButton16", "suiPanel3", QStringLiteral("Recibo Avulso"), "TcadReciboAvulsoU"),

        E("suiButton27", "suiPanel8", QStringLiteral("O.S."), "TpesqOSF"),
        E("suiButton28", "suiPanel8", QStringLiteral("Controle de Propostas"), "TpesqOrcamentoF"),
        E("FlatButton6", "suiPanel8", QStringLiteral("Controle de OS"), "TcadControleOSF"),
        E("FlatButton24", "suiPanel8", QStringLiteral("Controle de OS Clube"), "TcadControleOSClubeF"),

        E("suiButton34", "suiPanel9", QStringLiteral("Venda / Orçamento"), "TcadVendaF"),
        E("suiButton35", "suiPanel9", QStringLiteral("F2 - Venda Rápida"), "TVendaRapidaF"),
        E("suiButton36", "suiPanel9", QStringLiteral("Departamentos"), "TcadDepartamentosF"),
        E("suiButton39", "suiPanel9", QStringLiteral("Tabela CFOP"), "TcadCFOPF"),
        E("suiButton42", "suiPanel9", QStringLiteral("Tabela Financiamento"), "TcadFinanF"),
        E("suiButton46", "suiPanel9", QStringLiteral("Impressoras do PDV"), "TcadECFF"),
        E("suiButton48", "suiPanel9", QStringLiteral("Bandeiras"), "TcadBandeiraF"),
        E("suiButton50", "suiPanel9", QStringLiteral("F9 - Venda PDV"), "TcadVendaMercadoF"),
        E("suiButton51", "suiPanel9", QStringLiteral("Reservas de Aptos"), ""),
        E("FlatButton9", "suiPanel9", QStringLiteral("Ingressos"), "TcadIngressoF"),
        E("FlatButton14", "suiPanel9", QStringLiteral("Produção"), "TcadProducaoLavanderiaF"),
        E("FlatButton21", "suiPanel9", QStringLiteral("Contratos"), "TcadContratoClubeF"),
        E("FlatButton22", "suiPanel9", QStringLiteral("Acesso"), "TcadEntradaClubeF"),

        E("suiButton49", "suiPanel12", QStringLiteral("Caixa"), "TcadCaixaF"),
        E("suiButton52", "suiPanel12", QStringLiteral("Caixa PDV"), "TcadCaixaNovoF"),
        E("FlatButton3", "suiPanel12", QStringLiteral("Fechamentos de Caixa"), "TcadFechamentosCaixaF"),

        E("suiButton31", "suiPanel10", QStringLiteral("Reserva de Veículos"), "TcadReservaViagemF"),
        E("FlatButton11", "suiPanel10", QStringLiteral("Locação"), "TcadLocacaoF"),
        E("MenuItem2", "suiPanel10", QStringLiteral("Transmissão de Locações"), "TcadTransmissaoLocacaoF"),
        E("FlatButton12", "suiPanel10", QStringLiteral("Origem"), "TcadOrigemF"),
        E("FlatButton18", "suiPanel10", QStringLiteral("Veículos"), "TcadVeiculosF"),
        E("FlatButton27", "suiPanel10", QStringLiteral("Depósito de Materiais"), "TcadDepositoF"),

        E("suiButton47", "suiPanel4", QStringLiteral("Cadastro"), "TCadProdutosBasicoF"),
        E("suiButton12", "suiPanel4", QStringLiteral("Grupos"), "TCadGrupospF"),
        E("FlatButton20", "suiPanel4", QStringLiteral("Sub Gupos"), "TcadSubGrupoF"),
        E("suiButton37", "suiPanel4", QStringLiteral("Impostos"), "TcadTributacaoF"),
        E("suiButton38", "suiPanel4", QStringLiteral("Conferência de Estoque"), "TcadEstoqueDeptoF"),
        E("suiButton40", "suiPanel4", QStringLiteral("Compra"), "TcadVendaF"),
        E("suiButton2", "suiPanel4", QStringLiteral("Últimas Compras"), "TcadUltimosCompradosF"),
        E("suiButton15", "suiPanel4", QStringLiteral("Recalc. Custo Produção"), "TcadRecalcularCustoF"),
        E("suiButton53", "suiPanel4", QStringLiteral("Alterar Preço"), "TAtualizaPrecoF"),
        E("suiButton10", "suiPanel4", QStringLiteral("Formas Pgto (Locação)"), "TcadFormasPgtoF"),
        E("FlatButton1", "suiPanel4", QStringLiteral("Balanço"), "TcadBalancoEstoqueF"),
        E("FlatButton7", "suiPanel4", QStringLiteral("Sabores"), "TcadSaboresF"),
        E("FlatButton8", "suiPanel4", QStringLiteral("Preço Pizza"), "TcadPrecoPizzaF"),
        E("FlatButton13", "suiPanel4", QStringLiteral("Promoção"), "TcadPromocaoF"),
        E("FlatButton15", "suiPanel4", QStringLiteral("Etiq.Alterados"), "TcadEtiquetaF"),
        E("FlatButton17", "suiPanel4", QStringLiteral("Busca Preço"), ""),
        E("FlatButton5", "suiPanel4", QStringLiteral("Bombas / Tanques / Bicos"), "TcadBombasF"),
        E("suiButton57", "suiPanel4", QStringLiteral("LMC"), "TcadLMCF"),
        E("FlatButton19", "suiPanel4", QStringLiteral("Ingredientes"), "TcadIngredientesF"),
        E("FlatButton29", "suiPanel4", QStringLiteral("Log Prod."), "TcadLogProdutoF"),
        E("FlatButton30", "suiPanel4", QStringLiteral("Dep.Estoque"), "TcadDeptoEstoqueF"),

        E("suiButton20", "suiPanel5", QStringLiteral("Clientes afastados"), "TfilClientesAfastadosF"),
        E("suiButton21", "suiPanel5", QStringLiteral("Informações de Vendas"), "TfiltroMesAnoF"),
        E("suiButton22", "suiPanel5", QStringLiteral("Aniversariantes"), ""),
        E("suiButton19", "suiPanel5", QStringLiteral("Estoque"), "TfilProdutosF", "", "USUARIOS_REL_ESTOQUE",
          QStringLiteral("REL.ESTOQUE")),
        E("suiButton23", "suiPanel5", QStringLiteral("Mala Direta"), "TcadMalaDiretaNovaF", "",
          "USUARIOS_REL_MALADIRETA", QStringLiteral("REL.MALA DIRETA")),
        E("suiButton32", "suiPanel5", QStringLiteral("Compras / Vendas"), "TfilVendaGrupoF", "",
          "USUARIOS_REL_VENDASCOMPRAS", QStringLiteral("REL.COMPRAS E VENDAS")),
        E("suiButton33", "suiPanel5", QStringLiteral("Comissão Funcionários"), "TSelecionaGanhoFuncionarioF", "",
          "USUARIOS_VERCOMISSAO", QStringLiteral("RE.COMISSÃO")),
        E("suiButton41", "suiPanel5", QStringLiteral("Movimentação Financeira"), "TfiltroVendasPagarF", "",
          "USUARIOS_REL_MOVFINANCEIRA", QStringLiteral("REL.MOV.FINANCEIRA")),
        E("suiButton16", "suiPanel5", QStringLiteral("SPED Fiscal"), "TcadSpedF", "", "USUARIOS_REL_SPEDFISCAL",
          QStringLiteral("REL.SPED FISCAL")),
        E("suiButton55", "suiPanel5", QStringLiteral("Atividades do usuário"), "TFiltroAtividadesF"),
        E("suiButton56", "suiPanel5", QStringLiteral("Log de Atividades"), "TfilLogF"),
        E("FlatButton25", "suiPanel5", QStringLiteral("Acesso Catraca"), "TfilAcessosF"),
        E("FlatButton26", "suiPanel5", QStringLiteral("Produtos Mais Vendidos"), "TfilMaisVendidosF"),
        E("FlatButton31", "suiPanel5", QStringLiteral("Gerador de Contrato         "), "TCadGeradorContratoF"),

        E("suiButton44", "suiPanel11", QStringLiteral("Clientes / Fornecedores"), "TCadClientesF"),
        E("suiButton45", "suiPanel11", QStringLiteral("Controle de Visitas"), "TcadVisitasF"),
        E("suiButton54", "suiPanel11", QStringLiteral("Grupos"), "TcadGrupoCliF"),
        E("FlatButton28", "suiPanel11", QStringLiteral("Bairros"), "TcadBairroF"),
    };
}

// Reads UTF-8, unlike E, so it can take literals with accents such as "Relatórios".
QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

const std::vector<TMenuEntry>& MenuEntries()
{
    // Built once, on the first call, and not changed afterwards, so references and the pointers
    // from FindEntry stay valid while the program runs.
    static const std::vector<TMenuEntry> entries = BuildEntries();
    return entries;
}

// The match is exact and case-sensitive. Callers must expect null: FlatButton2, for instance, is
// in IconEntries but not in the menu.
const TMenuEntry* FindEntry(const QString& name)
{
    for (const TMenuEntry& e : MenuEntries())
        if (e.Name == name) return &e;
    return nullptr;
}

// Each row holds a panel, its title and the first entry that BuildEntries lists for that panel.
// The panels are the same ones the ">>" rows open, so a new panel needs a row in both tables.
const std::vector<TSubMenu>& SubMenus()
{
    static const std::vector<TSubMenu> panels = {
        {S("suiPanel11"), S("Clientes"), S("suiButton44")}, {S("suiPanel4"), S("Produtos"), S("suiButton47")},
        {S("suiPanel12"), S("Caixa"), S("suiButton49")},    {S("suiPanel10"), S("Transportes"), S("suiButton31")},
        {S("suiPanel9"), S("Venda"), S("suiButton34")},     {S("suiPanel8"), S("O.S."), S("suiButton27")},
        {S("suiPanel3"), S("Receber"), S("suiButton17")},   {S("suiPanel5"), S("Relatórios"), S("suiButton20")},
    };
    return panels;
}

// Default screen for each icon. Image15 and Image16 have an empty one, and IconScreen may replace
// those of Image6 and Image18.
const std::vector<TIconEntry>& IconEntries()
{
    static const std::vector<TIconEntry> icons = {
        {S("Image3"), S("TcadNFeF")},
        {S("Image4"), S("TcadAniversariantesF")},
        {S("Image5"), S("TpesqVendaF.CheckIn")},
        {S("Image6"), S("TpesqVendaF.Locacao")},
        {S("Image7"), S("TcadAgendaF")},
        {S("Image8"), S("TcadConsultaReceberF")},
        {S("Image9"), S("TcadConsultaPagarF")},
        {S("Image10"), S("TrelVendaPDVF")},
        {S("Image11"), S("TconsultaValidadeF")},
        {S("Image15"), QString()},
        {S("Image16"), QString()},
        {S("Image18"), S("TcadEntradaClubeF")},
        {S("Image19"), S("TcadVendaMercadoF")},
        {S("Image20"), S("TcadVendaF")},
        {S("Image23"), S("TcadPontinhoF")},
        {S("Image24"), S("TcadChamadoF")},
        {S("FlatButton2"), S("TrelSenhaEtiquetaF")},
    };
    return icons;
}

// The special cases come before the table lookup, since the table also has rows for these icons
// and would answer first. With "HOTEL", Image6 gives TcadReservasF; with another line of business
// it gives the table's TpesqVendaF.Locacao.
QString IconScreen(const QString& icon, const QString& lineOfBusiness, const QString& tradeName)
{
    if (icon == QLatin1String("Image6") && lineOfBusiness == QLatin1String("HOTEL")) return S("TcadReservasF");
    // The word may stand anywhere in the trade name but must be in capitals: "RESTAURANTE CENTRAL"
    // matches, "Restaurante Central" does not.
    if (icon == QLatin1String("Image18") && (QLatin1Char(' ') + tradeName).contains(QLatin1String("RESTAURANTE")))
        return S("TcadCatracaRestauranteF");
    for (const TIconEntry& e : IconEntries())
        if (e.Name == icon) return e.Screen;
    // An unknown icon gives the same empty text as a known icon without a screen, so the caller
    // cannot tell the two apart.
    return QString();
}

// Nothing but a capital "S" grants; "N", "s" and an empty column all count as no.
bool Granted(const QString& value) { return value == QLatin1String("S"); }

// A list of names, not a test for an empty screen: FlatButton17 has no screen either, yet gives
// false.
bool WithoutAction(const QString& name)
{
    return name == QLatin1String("suiButton51") || name == QLatin1String("suiButton22");
}

// Works out the state of each menu entry and indicator from the user's permission columns. An
// entry with no line of its own below stays on, so one that needs a permission must get a set line
// here. The reader may be asked for the same column more than once, as with CAIXA, and should
// answer alike each time.
TRights RightsTable(const TColumnReader& column, const QString& lineOfBusiness)
{
    auto has = [&](const char* c) { return Granted(column(QString::fromLatin1(c))); };
    const TEntryRight on{true, false};
    const TEntryRight off{false, false};
    // Two ways to treat a missing permission: only() switches the entry off, while
    // restrictedUnless() leaves the first flag on and raises the second. Without PAGAR, suiButton5
    // becomes {false, false}; without CAIXA, suiButton6 becomes {true, true}.
    auto only = [&](bool granted) { return granted ? on : off; };
    auto restrictedUnless = [&](const char* c) { return TEntryRight{true, !has(c)}; };

    TRights r;
    // Must run before the set calls, which overwrite these defaults.
    for (const TMenuEntry& e : MenuEntries()) r.Entries[e.Name] = on;
    // Writes by name without checking it against the menu, so a misspelt name would leave the real
    // entry at its default.
    auto set = [&](const char* name, TEntryRight right) { r.Entries[QString::fromLatin1(name)] = right; };

    set("suiButton3", restrictedUnless("SUPERVISOR"));
    // Kept as raw text, since suiButton1 needs more than yes or no: both columns must hold "S" or
    // "N" and at least one must be "S". "S" with "N" turns it on; "S" with an empty column leaves
    // it off, although suiButton44 is still on.
    const QString clifor = column(QStringLiteral("USUARIOS_CLIFOR"));
    const QString visitas = column(QStringLiteral("USUARIOS_VISITAS"));
    auto yesNo = [](const QString& v) { return v == QLatin1String("S") || v == QLatin1String("N"); };
    set("suiButton1", only(yesNo(clifor) && yesNo(visitas) && (Granted(clifor) || Granted(visitas))));
    set("suiButton44", only(has("USUARIOS_CLIFOR")));
    set("suiButton45", only(has("USUARIOS_VISITAS")));
    set("suiButton25", only(has("USUARIOS_FUNCIONARIOS")));
    set("suiButton11", restrictedUnless("PRODUTOS"));
    set("suiButton9", only(has("USUARIOS_CONSULTAPRECO")));
    set("suiButton6", restrictedUnless("CAIXA"));
    set("FlatButton3", only(has("CAIXA")));
    set("suiButton24", only(has("OS_CONSULTAR")));
    set("suiButton27", only(has("OS_ABRIR") || has("OS_CONSULTAR")));
    set("suiButton28", only(has("OS_ALTERAR") || has("OS_CONSULTAR")));
    set("suiButton5", only(has("PAGAR")));
    set("suiButton14", only(has("CHEQUES")));
    set("suiButton26", only(has("SUPERVISOR") || has("USUARIOS_ALTERAUSUARIO")));
    set("suiButton17", restrictedUnless("RECEBER"));
    set("suiButton18", only(has("CONFIGURA_JUROS")));
    set("FlatButton10", only(lineOfBusiness == S("CAÇAMBAS")));
    set("suiButton34", only(has("VENDA")));
    set("suiButton35", only(has("VENDA")));
    set("suiButton36", only(has("USUARIOS_DEPARTAMENTOS")));
    set("suiButton39", only(has("USUARIOS_CFOP")));
    set("suiButton42", only(has("USUARIOS_FINANCIAMENTOS")));
    set("suiButton46", only(has("USUARIOS_ECF")));
    set("FlatButton21", only(has("USUARIOS_CONTRATO_ACESSAR")));
    set("FlatButton22", only(has("USUARIOS_ACESSOS")));
    set("suiButton31", only(has("USUARIOS_VEICULOS")));
    set("suiButton12", only(has("USUARIOS_GRUPOPRODUTOS")));
    set("suiButton37", only(has("USUARIOS_IMPOSTOS")));
    set("suiButton40", only(has("COMPRA")));
    set("suiButton2", only(has("COMPRA")));
    set("suiButton21", only(has("CUSTO_PRODUTO")));
    set("suiButton19", restrictedUnless("USUARIOS_REL_ESTOQUE"));
    set("suiButton23", restrictedUnless("USUARIOS_REL_MALADIRETA"));
    set("suiButton32", restrictedUnless("USUARIOS_REL_VENDASCOMPRAS"));
    set("suiButton33", restrictedUnless("USUARIOS_VERCOMISSAO"));
    set("suiButton41", restrictedUnless("USUARIOS_REL_MOVFINANCEIRA"));
    set("suiButton16", restrictedUnless("USUARIOS_REL_SPEDFISCAL"));
    set("suiButton22", off);

    // The first three indicators follow the same columns as the entries suiButton44, suiButton17
    // and suiButton5, so the two views agree.
    r.Indicators.Birthdays = has("USUARIOS_CLIFOR");
    r.Indicators.Receivables = has("RECEBER");
    r.Indicators.Payables = has("PAGAR");
    // These two do not depend on the user's columns.
    r.Indicators.Expiry = true;
    r.Indicators.SalesValue = true;
    r.Indicators.SupervisorPicture = has("SUPERVISOR");
    return r;
}

// A chosen part of the menu, not derived from MenuEntries: a new entry is not in it until its name
// is added here as well.
const QStringList& LoggedOffEntries()
{
    static const QStringList names = {
        S("suiButton3"),   S("suiButton1"),   S("suiButton44"), S("suiButton45"), S("suiButton25"), S("suiButton11"),
        S("suiButton12"),  S("suiButton37"),  S("suiButton38"), S("suiButton40"), S("suiButton2"),  S("suiButton15"),
        S("suiButton9"),   S("suiButton6"),   S("suiButton29"), S("suiButton31"), S("suiButton8"),  S("FlatButton30"),
        S("suiButton34"),  S("suiButton35"),  S("suiButton36"), S("suiButton39"), S("suiButton42"), S("suiButton24"),
        S("suiButton27"),  S("suiButton28"),  S("suiButton4"),  S("suiButton17"), S("suiButton18"), S("suiButton5"),
        S("FlatButton21"), S("FlatButton22"), S("suiButton14"), S("suiButton13"), S("suiButton32"), S("suiButton33"),
        S("suiButton21"),  S("suiButton41"),  S("suiButton22"), S("suiButton19"), S("suiButton23"), S("suiButton26"),
        S("suiButton16"),
    };
    return names;
}

// Mixes icons that IconEntries also lists, such as Image8, with labels that are in no other table
// here.
const QStringList& IndicatorControls()
{
    static const QStringList names = {S("Image9"),  S("Label11"), S("Label14"), S("Label12"), S("Image4"),
                                      S("Label4"),  S("Label8"),  S("Image8"),  S("Label9"),  S("Label13"),
                                      S("Label10"), S("Image11"), S("Label15"), S("Label16")};
    return names;
}

// In a caption a single "&" marks the shortcut letter and "&&" shows one ampersand, so "P&B"
// becomes "P&&B". Meant for text taken as it is; the captions in BuildEntries use "&" on purpose,
// and passing them through here would lose their shortcuts.
QString LiteralCaption(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Two decimals and at least one digit before them, so half a unit keeps its leading zero.
QString PriceText(double price) { return rtl::FormatFloat(QStringLiteral("########0.00"), price); }

namespace {

// Pads but does not cut: longer text comes back whole, so callers that need a fixed width shorten
// it first.
QString PadRightTo(const QString& s, int width)
{
    return s.size() >= width ? s : s + QString(width - s.size(), QLatin1Char(' '));
}

QString PadLeftTo(const QString& s, int width)
{
    return s.size() >= width ? s : QString(width - s.size(), QLatin1Char(' ')) + s;
}

// Turns a formatted price into a count of cents by dropping the decimal separator, whichever
// character it is: 12.5 is formatted with two decimals and leaves "1250".
QString DigitsOf(const QString& s)
{
    QString out;
    for (QChar c : s)
        if (c.isDigit()) out += c;
    return out;
}

} // namespace

// Gives barcode, then name and price as one field, then the price again, each ended by "|". The
// name is cut or filled to 19 characters, while the barcode and price keep their own length.
// Barcode 789, name CAFE and price 12.5 give "789|CAFE", 15 blanks, "R$ ", the price, "|", the
// price and "|".
QString BuscaPrecoLine(const TPriceCheckProduct& p)
{
    const QString price = PriceText(p.Price);
    return p.Barcode + QLatin1Char('|') + PadRightTo(rtl::Copy(p.Name, 1, 19), 19) + QStringLiteral("R$ ") + price +
           QLatin1Char('|') + price + QLatin1Char('|');
}

// Fixed-width line: 13 characters of barcode, 20 of name and 20 of price with "|" between them, 55
// in all. The price is right-aligned digits without a separator, so 12.5 becomes 16 blanks and
// "1250".
QString ProdutosTancaLine(const TPriceCheckProduct& p)
{
    // Cut first, then trimmed, then padded: trimming can shorten the piece, so the padding has to
    // come last to keep the column width.
    return PadRightTo(rtl::Trim(rtl::Copy(p.Barcode, 1, 13)), 13) + QLatin1Char('|') +
           PadRightTo(rtl::Trim(rtl::Copy(p.Name, 1, 20)), 20) + QLatin1Char('|') +
           PadLeftTo(DigitsOf(PriceText(p.Price)), 20);
}

// The pieces are separate lines of one statement and need a break or blank between them when
// joined. "order by 3" sorts by the third selected column, the product name, so reordering the
// select list would change the sorting.
QStringList PriceCheckSql()
{
    return {
        QStringLiteral(
            "select produtos.cod_produto,produtos.cod_barras,produtos.nome_produto,produtos.vl_venda from produtos"),
        QStringLiteral("where produtos.status='ATIVO'"), QStringLiteral("order by 3")};
}

int IdleIntervalMs(double seconds)
{
    // Written as a negation so that NaN, for which each comparison is false, also gives 0, like
    // zero and negative values.
    if (!(seconds > 0)) return 0;
    // Adding 0.5 before the cast rounds to the nearest millisecond: 1.2346 s gives 1235. A
    // positive value under half a millisecond still comes out as 0, and the result has to fit an
    // int.
    return int(seconds * 1000 + 0.5);
}

} // namespace PrincipalRules
