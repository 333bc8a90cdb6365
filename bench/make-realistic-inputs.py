#!/usr/bin/env python3
"""Makes the realistic inputs of the parser, file import and mail benchmarks.

    bench/make-realistic-inputs.py FOLDER

into FOLDER:

  texts/    200 resume texts of 2 to 4 KB, as converters and mail bodies give
            them: headings in capitals, in title case or none; two-column rows
            flattened to one line; contact lines first or last; sections in
            the orders web themes use; dates written as people write them
            (Jan 2019 - Present, 01/2019-03/2021, 2019-01 - 2021-03, whole
            days, seasons, years alone); skills as comma lists, bullets,
            labelled lines or tables; some begin with a cover letter.
  folder/   300 documents of 300 people, the first 200 those of texts/: a
            third .doc, a quarter .pdf, the rest .rtf, .txt, .htm and .odt;
            the word processor's documents are made by LibreOffice (one run
            per format) and some of them hold a photo.
  mailbox/  1,000 letters (RFC 5322, CRLF line ends) of 1,000 other people,
            a cover letter as the body and the resume attached as .doc, .rtf,
            .txt, .htm or .pdf; some also attach a photo (JPEG or PNG), some
            the resume twice (.doc and .pdf).

Everything is drawn from fixed seeds, so the inputs are the same on every
machine. The folder is made again only when this script changed since it was
made (FOLDER/stamp holds the script's digest). Needs LibreOffice (soffice)
and cjpeg (libjpeg-turbo-progs).
"""

import base64
import hashlib
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

TEXTS = 200
FOLDER_FILES = 300
LETTERS = 1000

FIRST_NAMES = """James Mary Robert Patricia John Jennifer Michael Linda David Elizabeth William Barbara
Richard Susan Joseph Jessica Thomas Sarah Christopher Karen Daniel Lisa Matthew Nancy Anthony Betty Mark
Sandra Donald Ashley Steven Kimberly Andrew Emily Paul Donna Joshua Michelle Kenneth Carol Kevin Amanda
Brian Melissa George Deborah Timothy Stephanie Jose Rebecca Luis Maria Carlos Ana Wei Mei Ahmed Fatima
Raj Priya Olga Ivan Kwame Ama Oluwaseun Chinedu DeShawn Latoya Hiroshi Yuki Sven Ingrid Mateo Sofia
Aleksandra Piotr Nguyen Thanh Tyrone Keisha Connor Siobhan""".split()

LAST_NAMES = """Smith Johnson Williams Brown Jones Garcia Miller Davis Rodriguez Martinez Hernandez Lopez
Gonzalez Wilson Anderson Thomas Taylor Moore Jackson Martin Lee Perez Thompson White Harris Sanchez Clark
Ramirez Lewis Robinson Walker Young Allen King Wright Scott Torres Nguyen Hill Flores Green Adams Nelson
Baker Hall Rivera Campbell Mitchell Carter Roberts Kowalski Novak Okafor Mensah Adeyemi Patel Shah Chen
Wang Zhang Kim Park Tanaka Sato Johansson Lindqvist O'Brien O'Neil McAllister MacDonald Van der Berg
De la Cruz Ivanova Petrov Haddad Rahman""".split()
# Two-word family names were split above; they are joined again here.
LAST_NAMES = [n for n in LAST_NAMES if n not in ("Van", "der", "De", "la")] + ["Van der Berg", "De la Cruz"]

# City, state, ZIP code, telephone area code.
PLACES = [
    ("Austin", "TX", "78701", "512"), ("Houston", "TX", "77002", "713"), ("Dallas", "TX", "75201", "214"),
    ("Seattle", "WA", "98101", "206"), ("Portland", "OR", "97201", "503"), ("San Jose", "CA", "95113", "408"),
    ("Menlo Park", "CA", "94025", "650"), ("Los Angeles", "CA", "90012", "213"), ("San Diego", "CA", "92101", "619"),
    ("Denver", "CO", "80202", "303"), ("Phoenix", "AZ", "85004", "602"), ("Chicago", "IL", "60601", "312"),
    ("Minneapolis", "MN", "55401", "612"), ("Detroit", "MI", "48226", "313"), ("Columbus", "OH", "43215", "614"),
    ("Atlanta", "GA", "30303", "404"), ("Miami", "FL", "33130", "305"), ("Tampa", "FL", "33602", "813"),
    ("Charlotte", "NC", "28202", "704"), ("Raleigh", "NC", "27601", "919"), ("Nashville", "TN", "37203", "615"),
    ("Boston", "MA", "02115", "617"), ("New York", "NY", "10001", "212"), ("Brooklyn", "NY", "11201", "718"),
    ("Newark", "NJ", "07102", "973"), ("Philadelphia", "PA", "19103", "215"), ("Pittsburgh", "PA", "15222", "412"),
    ("Baltimore", "MD", "21201", "410"), ("Arlington", "VA", "22201", "703"), ("Salt Lake City", "UT", "84101", "801"),
]

STREETS = ["Oak Street", "Maple Avenue", "Harbor Road", "Cedar Lane", "Park Boulevard", "Elm Drive", "Pine Court",
           "Lakeview Terrace", "Washington Street", "Main Street", "Sunset Way", "Hillcrest Road", "River Road"]

COMPANIES = ["Oracle", "Intuit", "Adobe Systems Inc.", "Nordvik Systems Inc.", "Cisco Systems", "Bluefin Apps LLC",
             "Red Hat", "Harbor Logistics Corp.", "Salesforce", "Acme Solutions Inc.", "Beacon Hill General Hospital",
             "Mercy Medical Center", "Lakeside Clinic", "Deloitte", "KPMG LLP", "Grant & Hale CPAs", "Target",
             "Home Depot", "Walgreens", "FedEx Freight", "Summit Health Partners", "Pinecrest Bank",
             "First Federal Credit Union", "Riverbend Manufacturing", "Tri-County Schools", "Northwind Traders",
             "Contoso Ltd.", "Globex Corporation", "Initech", "Umbrella Health", "Stark Industries",
             "Wayne Enterprises", "Vandelay Industries", "Hooli", "Cyberdyne Systems", "Blue Ridge Software",
             "Evergreen Data Services", "Capital One", "Accenture", "IBM"]

SCHOOLS = ["University of Texas at Austin", "Ohio State University", "University of Washington",
           "Georgia Institute of Technology", "Northeastern University", "Arizona State University",
           "University of Michigan", "Penn State University", "San Jose State University", "DePaul University",
           "Austin Community College", "University of Lagos", "Warsaw University of Technology",
           "University of Florida", "Boston University", "Miami Dade College", "Purdue University"]

# A trade: its titles, skills by group, degrees and what its people write they did.
TRADES = [
    {
        "titles": ["Software Engineer", "Senior Software Engineer", "Java Developer", "Senior Java Developer",
                   "Full Stack Developer", "Web Developer", "Lead Software Engineer", "Python Developer",
                   ".NET Developer", "Front End Developer", "Back End Developer", "Programmer Analyst"],
        "skills": {"Languages": ["Java", "Python", "JavaScript", "TypeScript", "C#", "C++", "Go", "Ruby", "Kotlin",
                                 "SQL", "PHP", "Scala"],
                   "Frameworks": ["Spring", "Spring Boot", "Hibernate", "React", "Angular", "Node.js", "Django",
                                  "ASP.NET", "Vue.js", "Flask"],
                   "Databases": ["PostgreSQL", "Oracle", "MySQL", "SQL Server", "MongoDB", "Redis"],
                   "Tools": ["Git", "Jenkins", "Docker", "Kubernetes", "AWS", "Azure", "Terraform", "Linux", "Jira",
                             "Maven"]},
        "degrees": ["B.S. Computer Science", "Bachelor of Science in Computer Engineering",
                    "M.S. Computer Science", "Bachelor of Science in Information Systems", "BSCS"],
        "duties": ["Designed and built order processing services in {0} and {1}, with reports for the finance team.",
                   "Moved the billing system from {0} to {1}; cut the nightly batch from six hours to forty minutes.",
                   "Led a team of five developers; reviewed code, planned releases and mentored two juniors.",
                   "Wrote REST interfaces in {0} for the customer portal and tuned slow queries in {1}.",
                   "Automated builds and deployments with {0} and {1}, so a release takes one click.",
                   "Built monitoring and alerting for the production cluster and wrote the on-call runbooks.",
                   "Maintained the legacy inventory application and ported its reports from {0} to {1}.",
                   "Worked with product owners and testers on requirements, estimates and acceptance tests."],
        "summary": "Software engineer who builds and runs business applications in {0} and {1}, from the "
                   "first sketch of a feature to its support in production.",
    },
    {
        "titles": ["Registered Nurse", "Charge Nurse", "Nurse Practitioner", "Licensed Practical Nurse",
                   "Certified Nursing Assistant", "Travel Nurse", "Medical Assistant"],
        "skills": {"Clinical": ["IV Therapy", "Wound Care", "Triage", "Telemetry", "Patient Assessment",
                                "Medication Administration", "Phlebotomy", "Dialysis"],
                   "Systems": ["Epic", "Cerner", "Meditech"],
                   "Certifications": ["BLS", "ACLS", "PALS", "TNCC"]},
        "degrees": ["Bachelor of Science in Nursing", "Associate Degree in Nursing", "BSN", "MSN",
                    "Master of Science in Nursing"],
        "duties": ["Cared for up to six patients a shift on a {0} unit; charted every assessment in {1}.",
                   "Led a team of eight nurses; assigned patients and handled admissions from the emergency room.",
                   "Gave {0} and taught patients and families how to manage care at home.",
                   "Trained new graduates on {0} and {1}; wrote the unit's checklists for handover.",
                   "Took part in the hospital's falls committee; falls on the unit dropped by a third."],
        "summary": "Registered nurse with years at the bedside, at ease with {0} and {1}, calm under pressure.",
    },
    {
        "titles": ["Staff Accountant", "Senior Accountant", "Financial Analyst", "Accounts Payable Specialist",
                   "Controller", "Tax Accountant", "Credit Analyst", "Payroll Specialist"],
        "skills": {"Accounting": ["General Ledger", "Accounts Payable", "Accounts Receivable", "Reconciliation",
                                  "Month-End Close", "GAAP", "Budgeting", "Forecasting", "Tax Preparation"],
                   "Software": ["QuickBooks", "SAP", "Oracle Financials", "NetSuite", "Excel", "Power BI"]},
        "degrees": ["Bachelor of Science in Accounting", "B.B.A. Finance", "MBA", "Master of Accountancy",
                    "Associate of Applied Science in Accounting"],
        "duties": ["Closed the books each month in {0}; cut the close from ten days to six.",
                   "Reconciled forty bank and credit card accounts a month and cleared old items.",
                   "Prepared the annual budget with department heads and tracked it in {0} and {1}.",
                   "Processed 600 vendor invoices a week and set up three-way matching in {0}.",
                   "Supported the external auditors and wrote the year-end schedules."],
        "summary": "Accountant who keeps the books clean and the close on time, with {0} and {1} every day.",
    },
    {
        "titles": ["Sales Representative", "Account Executive", "Marketing Manager", "Marketing Coordinator",
                   "Sales Manager", "Business Development Manager", "Customer Success Manager"],
        "skills": {"Sales": ["Consultative Selling", "Lead Generation", "Cold Calling", "Negotiation",
                             "Account Management", "Pipeline Management"],
                   "Marketing": ["Social Media Marketing", "Email Marketing", "SEO", "Content Marketing",
                                 "Google Analytics"],
                   "Tools": ["Salesforce", "HubSpot", "Excel", "Zoom"]},
        "degrees": ["Bachelor of Arts in Communications", "B.A. Marketing", "Bachelor of Business Administration",
                    "MBA"],
        "duties": ["Grew the territory from $1.2M to $2.9M in two years by {0} and {1}.",
                   "Ran {0} campaigns for three product launches; leads rose by 40%.",
                   "Managed 60 accounts in {0}, with quarterly reviews for the largest twelve.",
                   "Trained four new representatives on {0} and the company's products."],
        "summary": "Sales professional who opens doors and keeps customers, strong in {0} and {1}.",
    },
    {
        "titles": ["Warehouse Supervisor", "Logistics Coordinator", "Operations Manager", "Forklift Operator",
                   "Shipping and Receiving Clerk", "Supply Chain Analyst", "Materials Manager"],
        "skills": {"Operations": ["Inventory Control", "Shipping and Receiving", "Cycle Counting",
                                  "Lean Manufacturing", "Forklift Operation", "OSHA Compliance"],
                   "Systems": ["SAP", "WMS", "TMS", "Excel"],
                   "Licenses": ["CDL Class A", "Forklift Certification"]},
        "degrees": ["High School Diploma", "Associate Degree in Logistics", "B.S. Supply Chain Management",
                    "GED"],
        "duties": ["Ran a shift of 25 people in a 200,000 sq ft warehouse; kept picking accuracy above 99.5%.",
                   "Set up {0} and {1}; inventory shrink fell by half in one year.",
                   "Planned outbound loads and booked carriers in {0}.",
                   "Led the safety committee; no lost-time accidents in three years."],
        "summary": "Operations lead who keeps freight moving safely and on time, with {0} and {1}.",
    },
]

# What people of any trade write they did, beside their trade's own lines.
GENERIC_DUTIES = [
    "Trained {n} new hires on {0} and wrote the team's how-to guides.",
    "Cut the time to handle a request from {m} days to {n} by cleaning up the {0} process.",
    "Worked with {n} departments to roll out {0}; nine in ten people used it within a quarter.",
    "Named employee of the quarter twice for work on {0} and {1}.",
    "Handled {n} to {m}0 requests a day, using {0} and {1}.",
    "Kept the records in {0} up to date and went through them every month with the manager.",
    "Stepped in for the supervisor for {n} months and kept the team's numbers on target.",
    "Wrote the checklists for {0} that the whole office uses today.",
]

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]
SEASONS = [("Winter", 1), ("Spring", 3), ("Summer", 6), ("Fall", 9)]
DASHES = [" - ", " – ", " — ", "–", " to ", "-"]

COVER_OPENINGS = [
    "Dear Hiring Manager,",
    "Dear Recruiter,",
    "To whom it may concern,",
    "Hello,",
    "Dear {company} team,",
]
COVER_BODIES = [
    "I am writing to apply for the {title} position I saw on your website. With {years} years in the field I "
    "believe I would be a good fit for your team, and my resume is attached for your review.",
    "Please consider me for the {title} opening. I have spent the last {years} years doing this work and I am "
    "looking for a place where I can grow. You will find my resume attached.",
    "A friend at {company} told me about the {title} role. I have {years} years of experience and would welcome "
    "the chance to talk about how I could help. My resume is attached.",
    "I would like to be considered for the position of {title}. I am available to start in two weeks and can "
    "come in for an interview at any time.",
]
COVER_CLOSINGS = ["Thank you for your time,", "Best regards,", "Sincerely,", "Kind regards,", "Thanks,"]

SUBJECTS = ["Application for {title}", "Resume - {first} {last}", "{title} position", "RE: {title} opening",
            "Job application: {title}", "My resume", "Applying for the {title} role", "CV {first} {last}"]


class DateForm:
    """One way of writing a job's dates, kept for all the jobs of a resume."""

    def __init__(self, rng):
        self.kind = rng.choice(["month-year", "month-year", "numeric", "iso-month", "iso-day", "season", "year",
                                "dotted"])
        # Dates with hyphens of their own are not joined by a bare hyphen.
        self.dash = rng.choice(DASHES if self.kind not in ("iso-month", "iso-day") else DASHES[:3])
        self.full_month = rng.random() < 0.3
        self.present = rng.choice(["Present", "present", "Current", "Now", "Today"])

    def point(self, rng, year, month, end):
        if year is None:
            return self.present
        if self.kind == "month-year":
            return (MONTHS[month - 1] if self.full_month else MONTHS[month - 1][:3]) + " " + str(year)
        if self.kind == "numeric":
            return "%02d/%d" % (month, year)
        if self.kind == "iso-month":
            return "%d-%02d" % (year, month)
        if self.kind == "iso-day":
            return "%d-%02d-%02d" % (year, month, 28 if end else 1 + rng.randrange(27))
        if self.kind == "season":
            season = max((s for s in SEASONS if s[1] <= month), key=lambda s: s[1])
            return season[0] + " " + str(year)
        if self.kind == "dotted":
            return "%02d.%d" % (month, year)
        return str(year)

    def span(self, rng, job):
        return self.point(rng, job["start"][0], job["start"][1], False) + self.dash + \
            self.point(rng, job["end"][0], job["end"][1], True)


def make_person(index):
    rng = random.Random(1000003 * index + 17)
    trade = TRADES[rng.randrange(len(TRADES))] if rng.random() < 0.6 else TRADES[0]
    first, last = rng.choice(FIRST_NAMES), rng.choice(LAST_NAMES)
    city, state, zip_code, area = rng.choice(PLACES)
    person = {
        "index": index,
        "first": first,
        "last": last,
        "city": city, "state": state, "zip": zip_code,
        "street": "%d %s" % (rng.randrange(10, 9900), rng.choice(STREETS)),
        "phone": "(%s) 555-%04d" % (area, index % 10000),
        "email": "%s.%s%d@%s" % (first.lower(), last.lower().replace(" ", "").replace("'", ""), index,
                                 rng.choice(["example.com", "example.org", "example.net", "mail.example"])),
        "trade": trade,
    }
    skills = {}
    for group, names in trade["skills"].items():
        skills[group] = rng.sample(names, min(len(names), rng.randint(3, 6)))
    person["skills"] = skills
    flat = [s for names in skills.values() for s in names]
    jobs = []
    end = None  # an open end: the newest job goes on
    year = 2025
    month = rng.randint(1, 12)
    for j in range(rng.randint(3, 6)):
        months = rng.randint(10, 60)
        start_index = year * 12 + month - 1 - months
        start = (start_index // 12, start_index % 12 + 1)
        jobs.append({
            "title": rng.choice(trade["titles"]),
            "company": rng.choice(COMPANIES),
            "place": "%s, %s" % rng.choice(PLACES)[:2],
            "start": start,
            "end": end if end else (None, None),
            "duties": [],
        })
        gap = rng.choice([0, 0, 0, 1, 2, 5])
        gap_index = start_index - gap
        end = (gap_index // 12, gap_index % 12 + 1)
        year, month = end
    person["jobs"] = jobs
    person["title"] = jobs[0]["title"]
    person["years"] = 2025 - jobs[-1]["start"][0]
    degree_year = jobs[-1]["start"][0] - rng.randint(0, 2)
    person["education"] = [(rng.choice(trade["degrees"]), rng.choice(SCHOOLS), degree_year)]
    if rng.random() < 0.3:
        person["education"].insert(0, (rng.choice(trade["degrees"]), rng.choice(SCHOOLS), degree_year + 4))
    person["summary"] = trade["summary"].format(*rng.sample(flat, 2))
    person["flat_skills"] = flat
    person["cover"] = cover_letter(rng, person)
    return person, rng


def cover_letter(rng, person):
    fill = {"title": person["title"], "years": person["years"], "company": rng.choice(COMPANIES),
            "first": person["first"], "last": person["last"]}
    return [rng.choice(COVER_OPENINGS).format(**fill), rng.choice(COVER_BODIES).format(**fill),
            rng.choice(COVER_CLOSINGS), person["first"] + " " + person["last"]]


class Layout:
    """How one resume is laid out, drawn once per person."""

    def __init__(self, rng):
        # Most resumes name their sections; a few only leave blank lines between them.
        self.headings = rng.choice(["upper", "upper", "upper", "title", "title", "colon", "colon", "none"])
        self.contact_last = rng.random() < 0.2
        self.order = rng.choice([
            ["summary", "experience", "education", "skills"],
            ["summary", "skills", "experience", "education"],
            ["experience", "education", "skills"],
            ["summary", "experience", "skills", "education"],
            ["skills", "experience", "education"],
        ])
        self.job_form = rng.choice(["dates-first", "title-first", "two-column", "one-line", "company-first"])
        self.skill_form = rng.choice(["comma", "bullets", "labels", "table", "one-per-line"])
        self.bullet = rng.choice(["• ", "- ", "* ", "o ", "▪ "])
        self.cover = rng.random() < 0.2
        self.dates = DateForm(rng)
        self.column_gap = rng.choice(["\t", "    ", "   |   ", "\t\t"])


HEADINGS = {"summary": ["Summary", "Professional Summary", "Profile", "Objective", "About Me"],
            "experience": ["Experience", "Professional Experience", "Work History", "Employment History",
                           "Work Experience"],
            "education": ["Education", "Education and Training", "Academic Background"],
            "skills": ["Skills", "Technical Skills", "Core Competencies", "Skills and Abilities", "Key Skills"]}


HEADING_NAMES = {name.title() for names in HEADINGS.values() for name in names}


def heading(layout, rng, section):
    name = rng.choice(HEADINGS[section])
    if layout.headings == "upper":
        return name.upper()
    if layout.headings == "colon":
        return name + ":"
    if layout.headings == "none":
        return None
    return name


def contact_lines(person, rng):
    lines = [person["first"] + " " + person["last"]]
    form = rng.randrange(3)
    if form == 0:
        lines += [person["street"], "%s, %s %s" % (person["city"], person["state"], person["zip"]),
                  "Phone: " + person["phone"], "E-mail: " + person["email"]]
    elif form == 1:
        lines += ["%s, %s %s | %s | %s" % (person["city"], person["state"], person["zip"], person["phone"],
                                           person["email"])]
    else:
        lines += [person["email"], person["phone"], "%s, %s %s" % (person["city"], person["state"], person["zip"])]
    return lines


def job_lines(layout, rng, job):
    span = layout.dates.span(rng, job)
    gap = layout.column_gap
    if layout.job_form == "dates-first":
        head = [span, "%s, %s, %s" % (job["title"], job["company"], job["place"])]
    elif layout.job_form == "title-first":
        head = [job["title"], "%s, %s" % (job["company"], job["place"]), span]
    elif layout.job_form == "two-column":
        # Two cells side by side, as a converter gives a table row.
        head = [job["company"] + gap + span, job["title"] + gap + job["place"]]
    elif layout.job_form == "one-line":
        head = ["%s | %s | %s | %s" % (job["title"], job["company"], job["place"], span)]
    else:
        head = ["%s - %s" % (job["company"], job["place"]), "%s (%s)" % (job["title"], span)]
    bullet = layout.bullet if rng.random() < 0.7 else ""
    return head + [bullet + duty for duty in job["duties"]]


def skill_lines(layout, person):
    groups = person["skills"]
    flat = [s for names in groups.values() for s in names]
    if layout.skill_form == "comma":
        return [", ".join(flat)]
    if layout.skill_form == "bullets":
        return [layout.bullet + s for s in flat]
    if layout.skill_form == "labels":
        return ["%s: %s" % (group, ", ".join(names)) for group, names in groups.items()]
    if layout.skill_form == "table":
        rows = [flat[i:i + 3] for i in range(0, len(flat), 3)]
        return ["\t".join(row) for row in rows]
    lines = []
    for group, names in groups.items():
        lines.append(group)
        lines += names
    return lines


def education_lines(person):
    return ["%s, %s, %d" % degree for degree in person["education"]]


def section_lines(layout, rng, person, section):
    if section == "summary":
        return [person["summary"]]
    if section == "experience":
        lines = []
        for job in person["jobs"]:
            lines += job_lines(layout, rng, job) + [""]
        return lines[:-1]
    if section == "education":
        return education_lines(person)
    return skill_lines(layout, person)


def resume_text(person, rng, layout, low=2048, high=4096):
    """The resume as text, 2 to 4 KB: more duties are added until it is long enough."""
    target = rng.randint(low + 200, high - 400)
    text = ""
    turn = 0
    while True:
        text = compose(person, random.Random(person["index"]), layout)
        if len(text.encode()) >= target or turn > 200:
            break
        job = person["jobs"][turn % len(person["jobs"])]
        job["duties"].append(new_duty(person, job, rng))
        turn += 1
    while len(text.encode()) > high:
        longest = max(person["jobs"], key=lambda j: len(j["duties"]))
        longest["duties"].pop()
        text = compose(person, random.Random(person["index"]), layout)
    return text


def new_duty(person, job, rng):
    """A line of what was done in the job, not yet written in it."""
    templates = person["trade"]["duties"] + GENERIC_DUTIES
    line = ""
    for _ in range(10):
        line = rng.choice(templates).format(*rng.sample(person["flat_skills"], 2), n=rng.randint(2, 9),
                                            m=rng.randint(10, 30))
        if line not in job["duties"]:
            break
    return line


def compose(person, rng, layout):
    blocks = []
    if layout.cover:
        blocks.append(person["cover"][:2])
    contact = contact_lines(person, rng)
    if not layout.contact_last:
        blocks.append(contact)
    for section in layout.order:
        title = heading(layout, rng, section)
        lines = section_lines(layout, rng, person, section)
        blocks.append(([title] if title else []) + lines)
    if layout.contact_last:
        blocks.append(contact)
    return "\n\n".join("\n".join(block) for block in blocks) + "\n"


# Documents -------------------------------------------------------------------

def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def word_processor_html(text, layout, photo):
    """HTML for the word processor: paragraphs, headings in bold, tab-separated
    rows as two- or three-cell tables, and the photo at the top."""
    parts = ["<html><head><meta charset=\"utf-8\"></head><body>"]
    if photo:
        kind, data = photo
        parts.append("<p align=\"right\"><img src=\"data:image/%s;base64,%s\" width=\"96\" height=\"120\"></p>"
                     % (kind, base64.b64encode(data).decode()))
    rows = []

    def flush_rows():
        if rows:
            parts.append("<table width=\"100%\">" + "".join(
                "<tr>" + "".join("<td>%s</td>" % escape(cell.strip()) for cell in row) + "</tr>" for row in rows)
                + "</table>")
            rows.clear()

    for line in text.split("\n"):
        cells = [c for c in line.replace("   |   ", "\t").replace("    ", "\t").split("\t") if c.strip()]
        if len(cells) > 1:
            rows.append(cells)
            continue
        flush_rows()
        if not line.strip():
            continue
        stripped = line.strip()
        if stripped.rstrip(":").title() in HEADING_NAMES:
            parts.append("<h3>%s</h3>" % escape(stripped))
        elif stripped[:2] in ("• ", "- ", "* ", "▪ ") and layout.bullet.strip() == stripped[0]:
            parts.append("<ul><li>%s</li></ul>" % escape(stripped[2:]))
        else:
            parts.append("<p>%s</p>" % escape(stripped))
    flush_rows()
    parts.append("</body></html>\n")
    return "\n".join(parts)


THEMES = [
    "body{font-family:Helvetica,Arial,sans-serif;max-width:800px;margin:auto}h2{border-bottom:1px solid #ccc}",
    ".sidebar{float:left;width:30%}.main{float:right;width:65%}h2{text-transform:uppercase;color:#2a6}",
    "body{font:14px/1.5 Georgia,serif;background:#fafafa}section{margin:1em 0}h2{font-variant:small-caps}",
]


def web_page(person, text, layout, rng, photo):
    """The resume as a web page of a resume site's theme: a header card,
    sections in their own elements, the skills as a list, style sheet and
    navigation around them."""
    theme = THEMES[person["index"] % len(THEMES)]
    body = ["<!DOCTYPE html>", "<html lang=\"en\"><head><meta charset=\"utf-8\">",
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
            "<title>%s %s - Resume</title><style>%s</style>" % (escape(person["first"]), escape(person["last"]),
                                                                 theme),
            "<script>window.dataLayer=window.dataLayer||[];function gtag(){dataLayer.push(arguments)}</script>",
            "</head><body>", "<nav><a href=\"#work\">Work</a> <a href=\"#skills\">Skills</a> "
            "<a href=\"#education\">Education</a></nav>", "<div class=\"resume\">"]
    if photo:
        kind, data = photo
        body.append("<img class=\"picture\" alt=\"photo\" src=\"data:image/%s;base64,%s\">"
                    % (kind, base64.b64encode(data).decode()))
    for block in text.strip("\n").split("\n\n"):
        lines = block.split("\n")
        body.append("<section>")
        for line in lines:
            stripped = line.strip()
            if stripped[:2] in ("• ", "- ", "* ", "▪ ", "o "):
                body.append("<ul><li>%s</li></ul>" % escape(stripped[2:]))
            elif "\t" in line:
                body.append("<div class=\"row\">" + "".join(
                    "<span class=\"cell\">%s</span>" % escape(c) for c in line.split("\t") if c) + "</div>")
            elif stripped.isupper() or stripped.endswith(":"):
                body.append("<h2>%s</h2>" % escape(stripped))
            else:
                body.append("<p>%s</p>" % escape(stripped))
        body.append("</section>")
    body += ["</div>", "<footer>Made with a resume builder &middot; &copy; 2025</footer>", "</body></html>", ""]
    return "\n".join(body)


def png(width, height, seed):
    """A smooth picture with some grain, as a scaled-down photo looks."""
    rng = random.Random(seed)
    r0, g0, b0 = rng.randrange(256), rng.randrange(256), rng.randrange(256)
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            d = ((x - width / 2) ** 2 + (y - height / 3) ** 2) ** 0.5
            shade = max(0, 255 - int(d * 2))
            noise = rng.randrange(12)
            raw += bytes(((r0 + shade + noise) % 256, (g0 + shade // 2 + noise) % 256, (b0 + x + noise) % 256))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""), raw)


def jpeg(width, height, seed):
    _, raw = png(width, height, seed)
    pixels = b"".join(raw[1 + y * (3 * width + 1):(y + 1) * (3 * width + 1)] for y in range(height))
    ppm = b"P6\n%d %d\n255\n" % (width, height) + pixels
    return subprocess.run(["cjpeg", "-quality", "85"], input=ppm, stdout=subprocess.PIPE, check=True).stdout


PHOTOS = {}


def photo_of(person, rng):
    """One of a few dozen pictures: what they show does not matter, their size and kind do."""
    kind = "jpeg" if rng.random() < 0.5 else "png"
    key = (kind, person["index"] % 24)
    if key not in PHOTOS:
        PHOTOS[key] = jpeg(240, 300, key[1]) if kind == "jpeg" else png(160, 200, key[1])[0]
    return (kind, PHOTOS[key])


def office_convert(sources, target, filter_name, out):
    """Converts the HTML files to one format with one LibreOffice run."""
    if not sources:
        return
    profile = Path(tempfile.mkdtemp(prefix="office-profile-"))
    try:
        # A long run now and then drops a document: those are tried once more.
        for _ in range(2):
            missing = [s for s in sources if not (out / (s.stem + "." + target)).exists()]
            if not missing:
                return
            run = subprocess.run(["soffice", "-env:UserInstallation=" + profile.as_uri(), "--headless",
                                  "--infilter=HTML (StarWriter)", "--convert-to", target + ":" + filter_name,
                                  "--outdir", str(out)] + [str(s) for s in missing],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            log = run.stdout
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    missing = [s for s in sources if not (out / (s.stem + "." + target)).exists()]
    if missing:
        sys.exit("LibreOffice made no %s of %s:\n%s" % (target, ", ".join(str(m) for m in missing[:5]), log[-2000:]))


OFFICE_FORMATS = {"doc": "MS Word 97", "pdf": "writer_pdf_Export", "rtf": "Rich Text Format", "odt": "writer8"}


class Documents:
    """Documents to make: the word processor's ones are gathered per format,
    then made by one LibreOffice run each."""

    def __init__(self, work):
        self.work = work
        self.pending = {kind: [] for kind in OFFICE_FORMATS}

    def add(self, path, kind, person, text, layout, rng, photo=None):
        path.parent.mkdir(parents=True, exist_ok=True)
        if kind == "txt":
            path.write_text(text, encoding="utf-8")
        elif kind == "htm":
            path.write_text(web_page(person, text, layout, rng, photo), encoding="utf-8")
        else:
            source_dir = self.work / kind
            source_dir.mkdir(parents=True, exist_ok=True)
            source = source_dir / ("d%04d.html" % len(self.pending[kind]))
            source.write_text(word_processor_html(text, layout, photo), encoding="utf-8")
            self.pending[kind].append((source, path))

    def make(self):
        for kind, items in self.pending.items():
            out = self.work / ("out-" + kind)
            out.mkdir(exist_ok=True)
            for start in range(0, len(items), 400):
                batch = items[start:start + 400]
                office_convert([s for s, _ in batch], kind, OFFICE_FORMATS[kind], out)
            for source, path in items:
                shutil.move(str(out / (source.stem + "." + kind)), str(path))


def file_name(person, kind, rng):
    base = rng.choice(["{first}_{last}_Resume", "{first} {last} CV", "resume-{first}-{last}", "{last}{first}",
                       "Resume {first} {last} 2025"])
    name = base.format(first=person["first"], last=person["last"].replace(" ", "").replace("'", ""))
    return "%s-%04d.%s" % (name, person["index"], kind)


def folder_kind(i):
    """A third .doc, a quarter .pdf, the rest .rtf, .txt, .htm and .odt in turn."""
    slot = i % 12
    if slot < 4:
        return "doc"
    if slot < 7:
        return "pdf"
    return ["rtf", "txt", "htm", "odt", "rtf"][slot - 7]


def mail_kind(i):
    return ["doc", "doc", "doc", "pdf", "pdf", "rtf", "rtf", "txt", "htm", "txt"][i % 10]


MIME_TYPES = {"doc": "application/msword", "pdf": "application/pdf", "rtf": "application/rtf",
              "txt": "text/plain", "htm": "text/html", "odt": "application/vnd.oasis.opendocument.text",
              "jpg": "image/jpeg", "png": "image/png"}


def base64_lines(data):
    encoded = base64.b64encode(data).decode()
    return "".join(encoded[i:i + 76] + "\r\n" for i in range(0, len(encoded), 76))


def letter(person, rng, attachments, number):
    """An applicant's letter with its attachments, as a mail program sends it."""
    fill = {"title": person["title"], "first": person["first"], "last": person["last"]}
    subject = rng.choice(SUBJECTS).format(**fill)
    boundary = "----=_Part_%d_%d" % (number, rng.randrange(10 ** 9))
    day = 1 + number // 1440
    date = "Mon, %02d Dec 2025 %02d:%02d:%02d +0000" % (day, (number // 60) % 24, number % 60, rng.randrange(60))
    body = "\r\n\r\n".join(person["cover"][:2]) + "\r\n\r\n" + "\r\n".join(person["cover"][2:]) + "\r\n"
    if rng.random() < 0.5:
        body += "\r\n--\r\n%s %s\r\n%s\r\n" % (person["first"], person["last"], person["phone"])
    lines = [
        "Return-Path: <%s>" % person["email"],
        "Received: from mail.example (mail.example [192.0.2.%d]) by mx.agency.example; %s"
        % (1 + number % 250, date),
        "From: \"%s %s\" <%s>" % (person["first"], person["last"], person["email"]),
        "To: jobs@agency.example",
        "Subject: " + subject,
        "Date: " + date,
        "Message-ID: <%d.%d@mail.example>" % (number, rng.randrange(10 ** 9)),
        "MIME-Version: 1.0",
        "Content-Type: multipart/mixed; boundary=\"%s\"" % boundary,
        "",
        "This is a multi-part message in MIME format.",
        "",
        "--" + boundary,
        "Content-Type: text/plain; charset=utf-8",
        "Content-Transfer-Encoding: 8bit",
        "",
    ]
    text = "\r\n".join(lines) + "\r\n" + body
    for name, data in attachments:
        kind = name.rsplit(".", 1)[1]
        text += ("--%s\r\nContent-Type: %s; name=\"%s\"\r\nContent-Disposition: attachment; filename=\"%s\"\r\n"
                 "Content-Transfer-Encoding: base64\r\n\r\n" % (boundary, MIME_TYPES[kind], name, name))
        text += base64_lines(data)
    return text + "--" + boundary + "--\r\n"


def make(folder):
    work = Path(tempfile.mkdtemp(prefix="realistic-inputs-"))
    try:
        partial = folder.with_name(folder.name + ".partial")
        shutil.rmtree(partial, ignore_errors=True)
        documents = Documents(work)
        # The parser's texts and the folder's documents: people 0 to 299.
        for i in range(FOLDER_FILES):
            person, rng = make_person(i)
            layout = Layout(rng)
            text = resume_text(person, rng, layout)
            if i < TEXTS:
                (partial / "texts").mkdir(parents=True, exist_ok=True)
                (partial / "texts" / ("resume-%03d.txt" % i)).write_text(text, encoding="utf-8")
            kind = folder_kind(i)
            photo = photo_of(person, rng) if kind != "txt" and rng.random() < 0.3 else None
            documents.add(partial / "folder" / file_name(person, kind, rng), kind, person, text, layout, rng, photo)
        # The mailbox: people 1000 to 1999, each with a letter of its own.
        attachments = []
        for n in range(LETTERS):
            person, rng = make_person(1000 + n)
            layout = Layout(rng)
            text = resume_text(person, rng, layout)
            kind = mail_kind(n)
            files = [(work / "mail" / file_name(person, kind, rng), kind)]
            if kind == "doc" and rng.random() < 0.25:
                files.append((work / "mail" / file_name(person, "pdf", rng), "pdf"))
            for path, k in files:
                documents.add(path, k, person, text, layout, rng)
            photo = photo_of(person, rng) if rng.random() < 0.2 else None
            attachments.append((person, rng, files, photo))
        documents.make()
        (partial / "mailbox").mkdir(parents=True)
        for n, (person, rng, files, photo) in enumerate(attachments):
            parts = [(path.name, path.read_bytes()) for path, _ in files]
            if photo:
                parts.append(("photo." + ("jpg" if photo[0] == "jpeg" else "png"), photo[1]))
            (partial / "mailbox" / ("letter-%04d.eml" % n)).write_bytes(
                letter(person, rng, parts, n).encode("utf-8"))
        (partial / "stamp").write_text(digest() + "\n")
        shutil.rmtree(folder, ignore_errors=True)
        partial.rename(folder)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def digest():
    return hashlib.sha256(Path(__file__).read_bytes()).hexdigest()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-realistic-inputs.py FOLDER")
    folder = Path(sys.argv[1]).resolve()
    stamp = folder / "stamp"
    if stamp.exists() and stamp.read_text().strip() == digest():
        return
    folder.parent.mkdir(parents=True, exist_ok=True)
    make(folder)


if __name__ == "__main__":
    main()
