#!/usr/bin/env python3
"""Writes docs/odds.md, the odds sheet as a page for players, from the JSON of
`borvantia --odds --json` read on standard input."""

import json
import sys

STAKE = 10  # the stake of a new game
HOLD = "5,5,8,8,1"  # the hand of the hold example, given to the game by odds-doc.sh
WAYS = [
    ("no_click", "chi non clicca mai"),
    ("once_per_appearance", "chi clicca una volta ogni simbolo cercato che compare"),
    ("best_play", "chi clicca tre volte il primo simbolo cercato che compare"),
]
KINDS = [
    ("none", "nessun gruppo", "cinque simboli diversi: il giro è perso"),
    ("pair", "COPPIA", "due simboli uguali"),
    ("two_pairs", "DOPPIA COPPIA", "due coppie: si pagano tutte e due"),
    ("three", "TRIS", "tre simboli uguali"),
    ("three_and_pair", "TRIS E COPPIA", "un tris e una coppia: si pagano tutti e due"),
    ("four", "POKER", "quattro simboli uguali"),
    ("five", "STRIKE", "cinque simboli uguali"),
]


def num(x, places):
    """A number the Italian way: 1.234,56."""
    text = f"{x:,.{places}f}"
    text = text.replace(",", "_").replace(".", ",").replace("_", ".")
    return "0" + text[2:] if text.startswith("-0") and text.strip("-0,.") == "" else text


def pct(x, places=2):
    return num(100 * x, places) + " %"


def signed(x, places):
    text = num(x, places)
    return text if text.startswith("-") or text.strip("0,") == "" else "+" + text


def held_text(held):
    """Reels counted from 1: "nessun rullo", "il rullo 5", "i rulli 3 e 4"."""
    if not held:
        return "nessun rullo"
    if len(held) == 1:
        return f"il rullo {held[0] + 1}"
    return "i rulli " + ", ".join(str(i + 1) for i in held[:-1]) + f" e {held[-1] + 1}"


def best_for(choices, way):
    """The best choice for a way of playing: the largest, fewest reels first, then the leftmost."""
    def key(c):
        mask = sum(1 << i for i in c["held"])
        return (-c["with_hunt"][way], len(c["held"]), mask)
    return min(choices, key=key)


def every(p):
    n = 1 / p
    return num(n, 1) if n < 100 else num(round(n), 0)


def main():
    d = json.load(sys.stdin)
    rows = {(r["stake"], r["level"]): r for r in d["paytable_return"]}
    results = d["reel_results"]
    win = d["win_probability"]
    hunt_p = d["hunt_probability"]
    chain = d["level_without_holds"]
    share = chain["stationary"]
    hunts = {h["level"]: h for h in d["hunt"]}
    rtp = {lv: rows[(STAKE, lv)]["return_to_player"] for lv in range(1, 5)}
    above = [lv for lv in range(1, 5) if rtp[lv] > 1]
    below = [lv for lv in range(1, 5) if rtp[lv] <= 1]
    long_run = sum(share[lv - 1] * rtp[lv] for lv in range(1, 5))

    out = []
    w = out.append
    w("# Le probabilità di Borvantia")
    w("")
    w("Le slot machine di solito non dicono ai giocatori quanto pagano. Borvantia sì: "
      "`borvantia --odds` stampa la tabella delle probabilità della macchina, calcolata "
      "esattamente dalle stesse regole con cui si gioca, e `--simulate` la mette alla prova "
      "giocando milioni di giri. Questa pagina riporta la tabella alla puntata di "
      f"{STAKE}$, quella di una partita nuova.")
    w("")
    w(f"*Pagina generata da `scripts/odds-doc.sh` con `borvantia --odds --json --hold {HOLD}`: "
      "non va modificata a mano.*")
    w("")

    w("## In breve")
    w("")
    w(f"- Un giro vince (almeno due simboli uguali) nel {pct(win, 1)} dei casi, "
      f"circa una volta ogni {every(win)} giri.")
    if above:
        levels = " e ".join(f"X {lv}" for lv in above)
        w(f"- Alla puntata di {STAKE}$, prima della caccia al simbolo, la macchina **restituisce più di "
          f"quanto prende al bonus {levels}** ({', '.join(pct(rtp[lv]) for lv in above)} di quanto si punta) e "
          f"trattiene qualcosa al bonus {' e '.join(f'X {lv}' for lv in below)} "
          f"({', '.join(pct(rtp[lv]) for lv in below)}).")
    else:
        w(f"- Alla puntata di {STAKE}$, prima della caccia al simbolo, la macchina trattiene qualcosa a ogni "
          "livello del bonus.")
    verdict = "più di quanto prende" if long_run > 1 else "meno di quanto prende"
    whole = d["whole_game"]
    ret = whole["return"]
    pull = d["pull_at_once"]
    w(f"- Giocando sempre a {STAKE}$ senza mai tenere un rullo, il bonus passa "
      f"il {pct(share[2] + share[3], 0)} dei giri ai livelli X 3 e X 4, e senza contare la caccia al "
      f"simbolo la macchina restituisce a lungo andare il {pct(whole['return_without_hunt'], 1)} di "
      "quanto si punta.")
    w(f"- **La caccia al simbolo decide se si vince o si perde.** Parte nel {pct(hunt_p, 1)} dei giri. "
      f"Con le stesse regole (puntata {STAKE}$, nessun rullo tenuto, ogni caccia aspettata fino alla "
      f"fine) il ritorno al giocatore è del {pct(ret['no_click'], 1)} per chi non clicca mai nella "
      f"caccia (ogni giro gli costa in media {num(1 - ret['no_click'], 2)} puntate), del "
      f"{pct(ret['once_per_appearance'], 1)} per chi clicca una volta ogni simbolo cercato che compare e "
      f"del {pct(ret['best_play'], 1)} per chi clicca tre volte il primo. Queste due cifre sono di un "
      "giocatore perfetto, che prende ogni simbolo cercato nei 0,42-0,63 secondi in cui resta sullo "
      "schermo e non sbaglia mai; chi ne prende uno su due ha il "
      f"{pct(ret['catch']['50'], 1)}, chi ne prende quattro su cinque il {pct(ret['catch']['80'], 1)}.")
    w(f"- Chi tira di nuovo la leva appena risponde, durante la caccia, fa partire nuove cacce che "
      f"prendono il posto di quella in corso: rigiocando il tempo del gioco per {num(pull['spins'], 0)} giri a "
      f"{STAKE}$, il ritorno è del {pct(pull['return']['no_click'], 1)} per chi non clicca mai (invece del "
      f"{pct(ret['no_click'], 1)}), ma del {pct(pull['return']['once_per_appearance'], 1)} per chi clicca "
      f"ogni simbolo cercato (invece del {pct(ret['once_per_appearance'], 1)}), e del "
      f"{pct(pull['reaction']['return'], 1)} per chi reagisce in circa "
      f"{num(pull['reaction']['median_ms'] / 1000, 2)} secondi.")
    w("- Alla puntata di 1$ e al bonus X 1 una COPPIA non paga quasi mai (le vincite si arrotondano "
      f"al dollaro): il ritorno scende al {pct(rows[(1, 1)]['return_to_player'])}, contro il "
      f"{pct(rtp[1])} alla puntata di {STAKE}$.")
    w("")

    w("## Le combinazioni dei cinque rulli")
    w("")
    w(f"Ogni rullo si ferma su uno dei 17 simboli, tutti ugualmente probabili: i cinque rulli "
      f"danno {num(results, 0)} risultati (17 alla quinta), contati qui uno per uno. Un gruppo "
      "è fatto di simboli uguali anche se non sono vicini; ogni gruppo si paga secondo la "
      "tabella sul tabellone.")
    w("")
    w("| Combinazione | Che cos'è | Risultati | Probabilità | Una volta ogni |")
    w("|---|---|---:|---:|---:|")
    for key, name, what in KINDS:
        n = d["kinds"][key]
        w(f"| {name} | {what} | {num(n, 0)} | {pct(n / results, 3)} | {every(n / results)} giri |")
    w("")
    w(f"Anche una COPPIA di 1, che al bonus X 1 e alle puntate fino a 16$ paga 0, è un giro vinto: la puntata "
      f"non viene presa. Un gruppo di un simbolo dal 5 al 13 fa partire il bonus extra: "
      f"il {pct(hunt_p, 2)} dei giri.")
    w("")

    w("## Quanto restituisce la macchina")
    w("")
    w("La **vincita media** è quanto pagano in media i gruppi di un giro. Il **ritorno al "
      "giocatore** è quanto torna in media per ogni dollaro puntato: un giro perso prende la "
      "puntata, uno vinto la lascia e paga i suoi gruppi. Sopra il 100 % il giocatore guadagna "
      "a lungo andare, sotto guadagna la macchina. Queste cifre sono a livello del bonus fermo e "
      "senza il bonus extra, che si aggiunge: vedi più sotto.")
    w("")
    w(f"Alla puntata di {STAKE}$:")
    w("")
    w("| Bonus | Vincita media per giro | Ritorno al giocatore | Su 100$ puntati |")
    w("|---|---:|---:|---|")
    for lv in range(1, 5):
        r = rows[(STAKE, lv)]
        diff = 100 * (r["return_to_player"] - 1)
        verdict = f"il giocatore guadagna {num(diff, 2)}$" if diff > 0 else f"la macchina trattiene {num(-diff, 2)}$"
        w(f"| X {lv} | {num(r['expected_payout'], 4)}$ | {pct(r['return_to_player'])} | {verdict} |")
    w("")
    w("Alle altre puntate (ritorno al giocatore):")
    w("")
    w("| Puntata | X 1 | X 2 | X 3 | X 4 |")
    w("|---:|---:|---:|---:|---:|")
    for stake in (1, 2, 5, 10, 20, 50, 100):
        w(f"| {stake}$ | " + " | ".join(pct(rows[(stake, lv)]["return_to_player"]) for lv in range(1, 5)) + " |")
    w("")
    w("Le vincite della tabella si arrotondano al dollaro, per questo a puntate basse rendono "
      "meno: alla puntata di 1$ e al bonus X 1 una COPPIA paga 0 per tutti i simboli ma il 17.")
    w("")

    w("## Il bonus extra")
    w("")
    w("Nella caccia al simbolo il tempo scatta 20 volte per livello del bonus, e a ogni scatto compare "
      "un simbolo, quello cercato con probabilità 1 su 9. Lo scatto che fa finire il tempo chiude "
      "anche la caccia: il simbolo comparso lì non si fa in tempo a cliccarlo, e contano 20 comparse "
      "per livello meno una. Tre simboli trovati completano la caccia allo scatto seguente e pagano "
      "3 puntate per livello; se il tempo finisce prima si prende una puntata per livello per ogni "
      "simbolo trovato, o senza nessuno se ne perdono 3 per livello. Ogni clic sul simbolo cercato "
      "conta come un simbolo trovato, anche più clic sulla stessa comparsa; un clic sul simbolo "
      "sbagliato costa una puntata.")
    w("")
    w("Quanto frutta in media una caccia giocata fino alla fine, in puntate, per tre modi di giocarla. "
      "I due modi che cliccano sono quelli di un giocatore perfetto, che prende ogni simbolo cercato "
      "nei 0,42-0,63 secondi in cui resta sullo schermo e non clicca mai quello sbagliato:")
    w("")
    w("| Bonus | Comparse cliccabili | Chi non clicca mai | Un clic per ogni simbolo cercato | "
      "Tre clic sul primo simbolo cercato |")
    w("|---|---:|---:|---:|---:|")
    for lv in range(1, 5):
        h = hunts[lv]
        w(f"| X {lv} | {20 * lv - 1} | {signed(h['no_click'], 2)} | {signed(h['once_per_appearance'], 4)} | "
          f"{signed(h['best_play'], 4)} |")
    w("")
    w("Un giocatore comune qualche simbolo lo perde. Per chi prende ogni simbolo cercato con "
      "probabilità 1 su 2 o 4 su 5, con un clic e mai uno sbagliato, e lascia andare gli altri:")
    w("")
    w("| Bonus | Ne prende 1 su 2 | Ne prende 4 su 5 |")
    w("|---|---:|---:|")
    for lv in range(1, 5):
        h = hunts[lv]
        w(f"| X {lv} | {signed(h['catch']['50'], 4)} | {signed(h['catch']['80'], 4)} |")
    w("")
    w("Il modo migliore è cliccare tre volte, subito, il primo simbolo cercato che compare: la caccia è "
      "completata allo scatto dopo, e si perde solo se il simbolo cercato non compare mai (a X 1 "
      f"succede in una caccia su {num(1 / ((8 / 9) ** 19), 1)}). Chi non clicca mai perde sempre 3 "
      "puntate per livello.")
    w("")

    w("## Il gioco intero")
    w("")
    w(f"Alla puntata di {STAKE}$, per chi non tiene mai un rullo e aspetta la fine di ogni caccia prima "
      "di tirare di nuovo la leva: i gruppi si pagano uno dopo l'altro al livello in vigore (il decimo "
      "gruppo pagato alza il livello prima che si paghi il gruppo seguente), la caccia si gioca al "
      "livello dopo il giro. Il 10 % in più o in meno oltre i due estremi del livello non è contato, "
      "perché dipende dai soldi che si hanno, e nemmeno la fine della partita, che ricomincia tutto.")
    w("")
    w("| Come si gioca la caccia | Ritorno al giocatore |")
    w("|---|---:|")
    w(f"| senza la caccia (come se non ci fosse) | {pct(whole['return_without_hunt'])} |")
    for key, who in WAYS:
        w(f"| {who} | {pct(ret[key])} |")
    w(f"| chi prende un simbolo cercato su 2 | {pct(ret['catch']['50'])} |")
    w(f"| chi prende quattro simboli cercati su 5 | {pct(ret['catch']['80'])} |")
    w("")
    w("Il ritorno al giocatore è quanto torna in media per ogni dollaro puntato: sotto lo 0 % ogni giro "
      "costa più della puntata stessa.")
    w("")

    w("## Tirare la leva durante la caccia")
    w("")
    w("Chi tira di nuovo la leva appena risponde fa girare i rulli mentre la caccia è in corso; se il "
      "giro fa partire un'altra caccia, questa prende il posto della prima: il simbolo da cercare e il "
      "tempo ricominciano, i simboli già trovati restano. Nessun calcolo esatto copre questo gioco: "
      f"il tempo del gioco (gli scatti dei rulli, i lampeggi, gli scatti della caccia, i 5 secondi di "
      f"blocco dopo ogni esito) è stato rigiocato per {num(pull['spins'], 0)} giri alla puntata di {STAKE}$, "
      "tirando la leva fino in fondo appena risponde, senza tenere rulli e senza il 10 % oltre gli "
      "estremi del livello.")
    w("")
    w("| Come si gioca la caccia | Aspettando la fine della caccia | Tirando subito | Errore standard |")
    w("|---|---:|---:|---:|")
    for key, who in WAYS:
        w(f"| {who} | {pct(ret[key])} | {pct(pull['return'][key])} | {pct(pull['standard_error'][key])} |")
    reaction = pull["reaction"]
    median = num(reaction["median_ms"] / 1000, 2)
    w(f"| chi reagisce in circa {median} s | | {pct(reaction['return'])} | {pct(reaction['standard_error'])} |")
    w("")
    w(f"Il giocatore che reagisce clicca una volta ogni simbolo cercato, dopo un tempo di reazione "
      f"che è per metà delle volte sotto i {median} secondi e per metà sopra (una legge log-normale: "
      f"9 volte su 10 fra {num(reaction['median_ms'] / 1000 * 2.718281828 ** (-1.645 * reaction['log_spread']), 2)} "
      f"e {num(reaction['median_ms'] / 1000 * 2.718281828 ** (1.645 * reaction['log_spread']), 2)} secondi); "
      "il clic conta se arriva prima che lo scatto seguente tolga il simbolo.")
    w("")
    w("Il rigioco segue il tempo del gioco: durante il lampeggio di un secondo del bonus, quando il "
      "livello cambia, la caccia va avanti (scatti, clic e blocchi), come nella finestra del gioco. "
      "Un modello indipendente del tempo del gioco, scritto a parte (il test `test_odds_timing`), "
      "dà le stesse cifre entro 4 errori standard. Su quel modello (`bench/bench_odds`, due milioni di "
      "giri) si vede quanto pesano i dettagli del tempo per chi non clicca mai: se la caccia si "
      "fermasse durante il lampeggio del bonus, il suo ritorno salirebbe di circa 1,3 punti (dallo "
      "0,1 % all'1,4 %); se uno scatto arrivato in ritardo, dopo un blocco o un lampeggio dei rulli, "
      "facesse ripartire il timer da capo invece di tenere il suo passo, salirebbe di circa 0,4 punti "
      "(con un errore standard di 0,2).")
    w("")
    w("Per chi non clicca, tirare subito conviene: una nuova caccia spesso arriva prima che il tempo "
      "di quella in corso finisca, e la penale non si paga. Per chi clicca, tirare durante la caccia "
      "costa: la caccia sostituita non paga più.")
    w("")

    w("## Quali rulli tenere")
    w("")
    hold = d["hold"]
    choices = hold["choices"]
    first = choices[0]
    w(f"Dopo una vincita si possono tenere dei rulli per il giro dopo. `borvantia --odds --hold {HOLD}` "
      f"mette in fila le 32 scelte per i rulli 5, 5, 8, 8, 1 (puntata {hold['stake']}$, bonus "
      f"X {hold['level']}), con la variazione media dei soldi al giro dopo, senza e con la caccia che "
      "quel giro può far partire, giocata fino alla fine al livello dato, per chi aspetta la fine di "
      "quella caccia prima di tirare di nuovo la leva. Senza la caccia la scelta "
      f"migliore è tenere {held_text(first['held'])} ({signed(first['expected_change'], 2)}$).")
    w("")
    for key, who in WAYS:
        best = best_for(choices, key)
        w(f"- Per {who}: tenere {held_text(best['held'])} ({signed(best['with_hunt'][key], 2)}$).")
    w("")
    w("Tenere una coppia di un simbolo dal 5 al 13 fa partire una caccia a ogni giro dopo: conviene a "
      "chi la gioca, costa a chi non clicca. Tenere i rulli fa anche vincere più spesso, e ogni gruppo "
      "pagato conta per alzare il bonus: chi tiene le coppie sale di livello più in fretta di chi non "
      "tiene mai un rullo (le quote qui sotto valgono solo per chi non ne tiene).")
    w("")
    w("## Il livello del bonus a lungo andare")
    w("")
    w("Dieci gruppi pagati alzano il bonus di un livello, dieci giri persi lo abbassano; le due "
      "conte vanno avanti ognuna per conto suo. Per chi non tiene mai un rullo, ecco la quota "
      "dei giri giocata a ogni livello:")
    w("")
    w("| Bonus | Quota dei giri |")
    w("|---|---:|")
    for lv in range(1, 5):
        w(f"| X {lv} | {pct(share[lv - 1], 2)} |")
    w("")
    w(f"Oltre il livello 4 un altro aumento dà il 10 % dei soldi in più: succede circa una volta "
      f"ogni {every(chain['beyond_top_per_spin'])} giri. Sotto il livello 1 un'altra discesa toglie "
      f"il 10 %: circa una volta ogni {every(chain['below_bottom_per_spin'])} giri.")
    w("")

    w("## Controllare da sé")
    w("")
    w("```")
    w("borvantia --odds                          # questa tabella, alla puntata di 10$ e bonus X 1")
    w("borvantia --odds --stake 25 --level 3     # un'altra puntata e un altro livello")
    w("borvantia --odds --hold 7,7,3,12,7        # quali rulli tenere dopo una vincita")
    w("borvantia --odds --simulate 10000000 --seed 1   # dieci milioni di giri giocati e controllati")
    w("borvantia --odds --seed 2 --replay-spins 2000000  # il tempo del gioco rigiocato con un altro seme")
    w("borvantia --odds --json                   # tutto in JSON")
    w("```")
    w("")
    w("Con `--hold` la tabella elenca le 32 scelte di rulli da tenere, dalla migliore, con la "
      "variazione media dei soldi al giro dopo, senza e con la caccia, e nomina la scelta migliore "
      "per ogni modo di giocare la caccia. La simulazione gioca i giri alla puntata data con le "
      "regole del gioco e il suo generatore di numeri casuali, senza HOLD e aspettando la fine di "
      "ogni caccia, e dice per ogni cifra (le combinazioni, le quote dei livelli, i ritorni con e "
      "senza caccia) se sta entro 4 errori standard da quella esatta.")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
