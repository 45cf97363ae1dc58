#pragma once
// Sequential XML text builder of every fiscal writer: formats each typed field the one way the
// fiscal layouts expect, checks sizes and occurrences, and collects alerts instead of failing.
// Optionally renders the same document as pipe-separated TXT from a layout list.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <string>
#include <vector>

namespace dfe {

enum TdfeTipoCampo {
    tcStr,
    tcInt,
    tcDat,
    tcDatHor,
    tcEsp,
    tcDe2,
    tcDe3,
    tcDe4,
    tcDe10,
    tcHor,
    tcDe6,
    tcDatCFe,
    tcHorCFe,
    tcDatVcto,
    tcDatHorCFe,
    tcBoolStr,
    tcStrOrig,
    tcNumStr
};

enum TdfeFormatoGravacao { fgXML, fgTXT };

// Accent folding, entity coding, blank collapsing and line breaks as ";", then trimmed.
QString NormalizeXmlText(const QString& texto, bool retirarEspacos, bool retirarAcentos,
                         bool substituirQuebrasLinha = true, const QString& quebraDeLinha = QStringLiteral(";"));

// The exact decimal value of v rounded half away from zero to the given decimals (2.675, held
// just below in binary, gives "2.67"), with decimalChar as separator.
QString FormatDecimalHalfUp(double v, int decimals, QChar decimalChar = QLatin1Char('.'));

class TGeradorOpcoes {
public:
    QChar DecimalChar = QLatin1Char('.');
    bool SomenteValidar = false;
    bool IdentarXML = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha; // copied in for the writers; the generator does not read it
    int NivelIdentacao = 0;
    // The XML goes as UTF-8 bytes into ArquivoUTF8 instead of ArquivoFormatoXML: the same
    // document, without the UTF-16 text (what a signer or a file takes anyway).
    bool SaidaUTF8 = false;
};

// A value written as it is whose alerts show "[***]" in its place: the passwords, secret phrases,
// access keys and tokens some layouts carry must not reach an alert list, which callers show and log.
struct TSegredo {
    QString Valor;
};

class TGerador {
public:
    TGerador() = default;

    QString ArquivoFormatoXML;
    std::string ArquivoUTF8; // with Opcoes.SaidaUTF8
    QString ArquivoFormatoTXT;
    QStringList LayoutArquivoTXT;
    QStringList ListaDeAlertas;
    QString IDNivel;
    TGeradorOpcoes Opcoes;
    QString Prefixo;

    void wGrupo(const QString& TAG, const QString& ID = QString(), bool Identar = true);
    // The same with a constant id, made a text only where a TXT is written (the only use of it).
    void wGrupo(const QString& TAG, QLatin1String ID, bool Identar = true)
    {
        wGrupo(TAG, LayoutArquivoTXT.isEmpty() ? QString() : QString(ID), Identar);
    }
    void wCampo(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                const QVariant& valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
                const QString& Atributo = QString());
    // The same for a text value, which is not made into a variant first (that costs more than a
    // plain field); other argument types take the variant's form above.
    template <typename T>
    requires std::same_as<T, QString>
    void wCampo(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                const T& valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
                const QString& Atributo = QString())
    {
        wCampoTexto(Tipo, ID, TAG, min, max, ocorrencias, valor, Descricao, ParseTextoXML, Atributo);
    }
    void wCampo(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                const TSegredo& valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
                const QString& Atributo = QString());
    void wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF, bool obrigatorio = true,
                       bool PreencheZeros = true);
    void wCampoCNPJ(const QString& ID, const QString& CNPJ, int cPais, bool obrigatorio);
    void wGrupoNFSe(const QString& TAG, const QString& ID = QString(), bool Identar = true);
    void wCampoNFSe(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                    const QVariant& valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
                    const QString& Atributo = QString());
    void wCampoNFSe(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                    const TSegredo& valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
                    const QString& Atributo = QString());
    void wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta);
    void wTexto(const QString& Texto);

    void gtNivel(const QString& ID);
    void gtCampo(const QString& Tag, const QString& ConteudoProcessado);
    void gtAjustarRegistros(const QString& ID);

    // Raises on a file error.
    bool SalvarArquivo(const QString& CaminhoArquivo, TdfeFormatoGravacao FormatoGravacao = fgXML);

    // "|name|name|" lists: groups whose tag begins with a name stay out of the alert path /
    // step the indentation back by one.
    void SetIgnorarTagNivel(const QString& lista) { FIgnorarTagNivel = SplitList(lista); }
    void SetIgnorarTagIdentacao(const QString& lista) { FIgnorarTagIdentacao = SplitList(lista); }
    // "<group><group>" of the open groups, for the alerts.
    const QString& TagNivel() const;
    // A new document on the same generator: no group is open. A group written with attributes
    // stays on the path after its closing tag, so a writer run twice would see the first run's.
    void LimparNiveis()
    {
        FNiveis.clear();
        FTagNivel.clear();
        FNivelEmTexto = false;
    }

private:
    void wCampoTexto(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                     const QString& valor, const QString& Descricao, bool ParseTextoXML, const QString& Atributo);
    // wCampo's body, for a variant or a text value.
    template <typename V> void Campo(TdfeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max,
                                     int ocorrencias, const V& valor, const QString& Descricao, bool ParseTextoXML,
                                     const QString& Atributo, bool segredo = false);
    void AcrescentarIdentacao();
    int TamanhoIdentacaoAtual() const
    {
        return Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao > 0 ? Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao
                                                                   : 0;
    }
    // Appends to the output the options name.
    void Anexar(QLatin1String s);
    void Anexar(QStringView s);
    // Content of an element: coded as the layouts want (NormalizeXmlText) when codificar.
    void AnexarConteudo(QStringView s, bool codificar);
    // The names of a "|name|name|" list, split once when it is set (wGrupo runs for every group),
    // with the first characters they start with, which rule out most tags without a compare.
    struct TListaNomes {
        QStringList nomes;
        bool inicial[128] = {};
        bool outraInicial = false;
    };
    static TListaNomes SplitList(const QString& lista);
    static bool MatchesList(const QString& tag, const TListaNomes& lista);
    // The level path's step for one group, on its text (FTagNivel).
    void NivelNoTexto(const QString& TAG, bool fechamento);

    // The level path is kept as the open groups' tags and made into its text only for an alert:
    // groups open and close for every item, alerts are rare. A tag with '<' or '>' could match
    // across two groups of the text, so from the first one on the text itself is kept.
    std::vector<QString> FNiveis;
    bool FNivelEmTexto = false;
    mutable QString FTagNivel;
    TListaNomes FIgnorarTagNivel;
    TListaNomes FIgnorarTagIdentacao;
    // The TXT line at which the latest occurrence of each group id began: a field fills only the
    // records of its own occurrence, never the unfilled copies left by an earlier one.
    QHash<QString, int> FInicioNivelTXT;
};

} // namespace dfe
