// What the engines whose drivers read no whole accessibility tree share.

// The roles asked of a node, the likeliest first.
export const ROLES = ['listbox', 'status', 'option', 'application', 'tab', 'radio', 'button', 'img', 'group', 'alert'];

// In the page: the outermost live regions, each with its element, politeness and
// text; a region is live by aria-live or by its role's default.
export function LIVE_REGIONS() {
    const IMPLICIT = { status: 'polite', log: 'polite', alert: 'assertive' };
    const liveness = (e) => e.getAttribute('aria-live') ?? IMPLICIT[e.getAttribute('role')];
    const live = [...document.querySelectorAll('[aria-live], [role="status"], [role="log"], [role="alert"]')]
        .filter((e) => ['polite', 'assertive'].includes(liveness(e)) && !e.closest('[hidden], [aria-hidden="true"]'));
    return live.filter((e) => !live.some((other) => other !== e && other.contains(e)))
        .map((element) => ({ element, live: liveness(element), text: element.textContent }));
}
