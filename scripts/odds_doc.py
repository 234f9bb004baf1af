#!/usr/bin/env python3
"""Writes docs/odds.md, the odds sheet as a page for players, from the JSON of
`borvantia --odds --json` read on standard input."""

import json
import sys

STAKE = 10  # the stake of a new game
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
    w("*Pagina generata da `scripts/odds-doc.sh` con `borvantia --odds --json`: "
      "non va modificata a mano.*")
    w("")

    w("## In breve")
    w("")
    w(f"- Un giro vince (almeno due simboli uguali) nel {pct(win, 1)} dei casi, "
      f"circa una volta ogni {every(win)} giri.")
    if above:
        levels = " e ".join(f"X {lv}" for lv in above)
        w(f"- Alla puntata di {STAKE}$ la macchina **restituisce più di quanto prende al bonus "
          f"{levels}** ({', '.join(pct(rtp[lv]) for lv in above)} di quanto si punta) e "
          f"trattiene qualcosa al bonus {' e '.join(f'X {lv}' for lv in below)} "
          f"({', '.join(pct(rtp[lv]) for lv in below)}).")
    else:
        w(f"- Alla puntata di {STAKE}$ la macchina trattiene qualcosa a ogni livello del bonus.")
    verdict = "più di quanto prende" if long_run > 1 else "meno di quanto prende"
    w(f"- Giocando sempre a {STAKE}$ senza mai tenere un rullo, il bonus passa "
      f"il {pct(share[2] + share[3], 0)} dei giri ai livelli X 3 e X 4, e a lungo andare la macchina "
      f"restituisce circa il {pct(long_run, 1)} di quanto si punta: **{verdict}**, "
      "ancora prima del bonus extra.")
    w(f"- Il bonus extra (la caccia al simbolo) parte nel {pct(hunt_p, 1)} dei giri. Chi non "
      f"clicca mai perde ogni volta 3 puntate per livello; chi clicca sempre il simbolo giusto "
      f"vince in media {num(hunts[1]['perfect'], 2)} puntate a X 1 e "
      f"{num(hunts[4]['perfect'], 2)} a X 4.")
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
      "a lungo andare, sotto guadagna la macchina. Il bonus extra non è compreso.")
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
    w("Nella caccia al simbolo compaiono 20 simboli per livello del bonus, e ognuno è quello "
      "cercato con probabilità 1 su 9. Tre simboli trovati completano la caccia; se il tempo "
      "finisce prima si prendono i simboli trovati, o senza nessuno si perdono 3 puntate per "
      "livello. La tabella dice quanto frutta in media una caccia, in puntate:")
    w("")
    w("| Bonus | Comparse | Chi non clicca mai | Chi clicca ogni volta che compare |")
    w("|---|---:|---:|---:|")
    for lv in range(1, 5):
        h = hunts[lv]
        w(f"| X {lv} | {20 * lv} | {signed(h['no_click'], 2)} | {signed(h['perfect'], 4)} |")
    w("")
    w(f"Il bonus extra parte nel {pct(hunt_p, 2)} dei giri: chi lo ignora a X 1 perde così in media "
      f"{num(-hunt_p * hunts[1]['no_click'], 2)} puntate ogni giro, chi lo gioca bene ne guadagna "
      f"{num(hunt_p * hunts[1]['perfect'], 2)}. Un clic sul simbolo sbagliato costa una puntata.")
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
    w("borvantia --odds --simulate 10000000 --seed 1   # dieci milioni di giri giocati")
    w("borvantia --odds --json                   # tutto in JSON")
    w("```")
    w("")
    w("Con `--hold` la tabella elenca le 32 scelte di rulli da tenere, dalla migliore, con la "
      "variazione media dei soldi al giro dopo. La simulazione gioca i giri con le regole del "
      "gioco e il suo generatore di numeri casuali (senza HOLD e senza bonus extra) e mette "
      "accanto alle cifre esatte quelle ottenute.")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
