// The captions of the message dialogs: each screen's dialogs carry the caption its design gives
// ("Informação", "Atenção", "ATENÇÃO"), read from the calls in the screen's code. A call names its
// box by the caption it passes, else by its kind ("Informação", "Aviso", "Erro", "Confirmação");
// ShowMessage by the program's title.

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString Read(const QString& relative)
{
    QFile f(QStringLiteral(MIRAV_SOURCE_DIR "/") + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The top-level arguments of the call whose "(" is at open.
QStringList Arguments(const QString& text, qsizetype open)
{
    QStringList args;
    QString current;
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            current += c;
            if (c == QLatin1Char('\\') && i + 1 < text.size()) current += text[++i];
            else if (c == QLatin1Char('"')) inString = false;
            continue;
        }
        if (c == QLatin1Char('"')) inString = true;
        else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            if (depth == 0) {
                args << current.trimmed();
                return args;
            }
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            args << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    return args;
}

QString Literal(const QString& expression)
{
    static const QRegularExpression literal(QString::fromUtf8(R"re(^(?:QStringLiteral\()?"((?:[^"\\]|\\.)*)"\)?$)re"));
    const auto m = literal.match(expression);
    return m.hasMatch() ? m.captured(1) : QString();
}

struct TDialog {
    QString file;
    int line = 0;
    QString text;    // the first argument as written
    QString caption; // as shown
};

// The dialogs of the files; a caption held in a constant is read from the files' texts.
QList<TDialog> Dialogs(const QStringList& files)
{
    QString all;
    for (const QString& f : files) all += Read(f);
    auto constant = [&all](const QString& name) {
        const QRegularExpression def(QRegularExpression::escape(name) +
                                     QString::fromUtf8(R"re(\s*=\s*(?:QStringLiteral\()?"([^"]*)")re"));
        const auto m = def.match(all);
        return m.hasMatch() ? m.captured(1) : QStringLiteral("(%1?)").arg(name);
    };
    static const QRegularExpression call(QString::fromUtf8(R"re((?<![\w.>])(MessageDlg|ShowMessage)\()re"));
    static const QMap<QString, QString> byKind = {{QStringLiteral("mtInformation"), QStringLiteral("Informação")},
                                                  {QStringLiteral("mtWarning"), QStringLiteral("Aviso")},
                                                  {QStringLiteral("mtError"), QStringLiteral("Erro")},
                                                  {QStringLiteral("mtConfirmation"), QStringLiteral("Confirmação")}};
    QList<TDialog> dialogs;
    for (const QString& f : files) {
        const QString text = Read(f);
        auto it = call.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            const QStringList args = Arguments(text, m.capturedEnd() - 1);
            TDialog d{f, int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1, args.value(0), {}};
            // A declaration or definition of the call itself is no dialog.
            if (d.text.startsWith(QLatin1String("const QString&"))) continue;
            if (m.captured(1) == QLatin1String("ShowMessage")) d.caption = QStringLiteral("(título do programa)");
            else if (args.size() >= 4 && args[3] != QLatin1String("0")) {
                d.caption = Literal(args[3]);
                if (d.caption.isEmpty()) d.caption = constant(args[3]);
            } else d.caption = byKind.value(args.value(1), QStringLiteral("(%1)").arg(args.value(1)));
            dialogs << d;
        }
    }
    return dialogs;
}

// A message written as a literal is found inside the call's text; one held by a name (a variable,
// a constant) is the call's whole text or its last qualified part.
bool Shows(const TDialog& d, const QString& message)
{
    static const QRegularExpression name(QString::fromUtf8(R"re(^[\w.]+$)re"));
    if (!name.match(message).hasMatch()) return d.text.contains(message);
    return d.text == message || d.text.contains(QStringLiteral("::") + message + QLatin1Char(')'));
}

struct TRule {
    const char* screen;
    QStringList files;
    QString caption;
    // The messages the caption is given for, as written in the code (a literal or the constant
    // holding it); empty: every dialog of the files.
    QStringList messages;
};

TEST(DialogCaptions, EachScreenUsesTheCaptionItsDesignGives)
{
    const QString info = QStringLiteral("Informação");
    const QString atencao = QStringLiteral("Atenção");
    const TRule rules[] = {
        {"cheque entry", {"finance/cash/cadLancaChequesU.cpp"}, info, {}},
        {"payable settlement", {"finance/payables/cadBaixaPagarU.cpp"}, info, {}},
        {"entry of payables and receivables: the year question",
         {"finance/payables/cadContasReceberU.cpp"},
         atencao,
         {"question"}},
        {"payables console: settlement corrections", {"finance/payables/cadConsultaPagarU.cpp"}, info, {"p.Recusa"}},
        {"sales browser filters",
         {"consoles/browser/pesqVendaUFiltros.cpp", "consoles/browser/PesqVendaFiltros.cpp"},
         atencao,
         {"Data inválida!"}},
        {"sales browser deletion",
         {"consoles/browser/pesqVendaUExclui.cpp", "consoles/browser/PesqVendaExclui.h"},
         QStringLiteral("ATENÇÃO"),
         {"MsgTemCerteza"}},
        {"financial movement filter", {"consoles/reports/filtroVendasPagarU.cpp"}, atencao, {"erro"}},
        {"monthly sales filter", {"consoles/reports/filtroMesAnoU.cpp"}, atencao, {"erro"}},
        {"user activity filter", {"consoles/reports/FiltroAtividadesU.cpp"}, atencao, {"erro"}},
        {"employee registry", {"consoles/employees/CadFuncionariosU.cpp"}, info, {}},
        {"employee advances", {"consoles/employees/cadValesU.cpp"}, info, {}},
        {"employee expenses",
         {"consoles/employees/cadComissoesU.cpp", "consoles/employees/cadComissoesUAcoes.cpp"},
         info,
         {}},
        {"earnings statement filter",
         {"consoles/employees/SelecionaGanhoFuncionarioU.cpp"},
         atencao,
         {"Período inicial inválido!", "Período final inválido!", "Data final deve ser maior que a data inicial!"}},
        {"check-in save", {"services/stays/cadCheckinUSalvar.cpp"}, info, {"text"}},
        {"room change", {"services/stays/cadTrocaAptoU.cpp"}, info, {}},
        {"rate and guest change", {"services/stays/cadTrocaValorAptoU.cpp"}, info, {}},
        {"stay consumption",
         {"services/stays/cadProdutosHotelU.cpp"},
         QStringLiteral("ATENÇÃO"),
         {"Tem certeza que deseja EXCLUIR? "}},
    };
    for (const TRule& r : rules) {
        const QList<TDialog> dialogs = Dialogs(r.files);
        ASSERT_FALSE(dialogs.isEmpty()) << r.screen << ": no dialog found in " << r.files.join(' ').toStdString();
        for (const QString& message : r.messages) {
            const bool found = std::any_of(dialogs.cbegin(), dialogs.cend(),
                                           [&message](const TDialog& d) { return Shows(d, message); });
            EXPECT_TRUE(found) << r.screen << ": no dialog shows " << message.toStdString();
        }
        for (const TDialog& d : dialogs) {
            const bool ruled = r.messages.isEmpty() || std::any_of(r.messages.cbegin(), r.messages.cend(),
                                                                   [&d](const QString& m) { return Shows(d, m); });
            if (!ruled) continue;
            EXPECT_EQ(d.caption.toStdString(), r.caption.toStdString())
                << r.screen << ", " << d.file.toStdString() << ":" << d.line << " (" << d.text.toStdString() << ")";
        }
    }
}

} // namespace
